#!/bin/sh
# The IDE's speed beside nano and vim, in one run: bench/ide/ide_bench.py drives all three
# in pseudo-terminals of 80x25 and 200x60 and prints the figures side by side.
# Usage: bench/ide.sh BUILD_FOLDER   (the folder holding ide/shell/vorn)
set -eu
build=${1:-build-bench}
vorn="$build/ide/shell/vorn"
[ -x "$vorn" ] || { echo "no vorn in $build/ide/shell" >&2; exit 1; }

# python3, nano and vim are needed only here; install what is missing.
missing=""
command -v python3 >/dev/null || missing="$missing python3"
command -v nano >/dev/null || missing="$missing nano"
command -v vim >/dev/null || missing="$missing vim"
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi
exec python3 "$(dirname "$0")/ide/ide_bench.py" "$vorn"
