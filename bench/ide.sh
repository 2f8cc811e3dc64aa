#!/bin/sh
# The IDE's speed beside nano and vim, in one run: bench/ide/ide_bench.py drives all three
# in pseudo-terminals of 80x25 and 200x60 and prints the figures side by side.
# Usage: bench/ide.sh BUILD_FOLDER   (the folder holding ide/shell/vorn)
set -eu
build=${1:-build-bench}
vorn="$build/ide/shell/vorn"
[ -x "$vorn" ] || { echo "no vorn in $build/ide/shell" >&2; exit 1; }

. "$(dirname "$0")/support/lib.sh"
bench_install python3:python3 nano:nano vim:vim
exec python3 "$(dirname "$0")/ide/ide_bench.py" "$vorn"
