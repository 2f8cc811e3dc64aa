#!/bin/sh
# The IDE's speed beside nano and vim, in one run: bench/ide/ide_bench.py drives all three
# in pseudo-terminals of 80x25 and 200x60 and prints the figures side by side.
# Usage: bench/ide.sh BUILD_FOLDER [ide_bench.py's options: --sizes, --tries, --also, --peers]
#   BUILD_FOLDER holds ide/shell/vorn; --also NAME=VORN measures another build beside it.
set -eu
build=${1:-build-bench}
[ $# -eq 0 ] || shift
vorn="$build/ide/shell/vorn"
[ -x "$vorn" ] || { echo "no vorn in $build/ide/shell" >&2; exit 1; }

. "$(dirname "$0")/support/lib.sh"
bench_install python3:python3 nano:nano vim:vim
# The peers asked for with --peers: mcedit comes with mc.
case " $* " in *--peers*mcedit*) bench_install mcedit:mc ;; esac
exec python3 "$(dirname "$0")/ide/ide_bench.py" "$vorn" "$@"
