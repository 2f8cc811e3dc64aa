#!/bin/sh
# Start-up time and terminal output of vorn, measured beside nano and vim in the same run,
# each in its own 80x25 tmux pane:
#   start-up   time from starting the program to its first complete screen (median of runs)
#   full draw  bytes the program writes for its first complete screen
#   one step   bytes for moving one item: vorn's menu highlight one item down (menu open);
#              nano and vim the cursor one line down in a file
# Usage: bench/vorn-startup.sh BUILD-FOLDER   (the folder holding ide/shell/vorn)
# Goals: vorn starts no slower than nano; a one-item menu move writes under 200 bytes.
[ -n "${BASH_VERSION:-}" ] || exec bash "$0" "$@"
set -eu

build=${1:-build-bench}
vorn="$build/ide/shell/vorn"
runs=${VORN_BENCH_RUNS:-7}
[ -x "$vorn" ] || { echo "no vorn in $build/ide/shell" >&2; exit 1; }
vorn=$(cd "$(dirname "$vorn")" && pwd)/vorn

# nano and vim are needed only here; install them when they are missing.
missing=""
command -v nano >/dev/null || missing="$missing nano"
command -v vim >/dev/null || missing="$missing vim"
if [ -n "$missing" ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi

work=$(mktemp -d)
socket=""
serial=0
trap '[ -z "$socket" ] || tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
seq 1 200 | sed 's/^/line /' >"$work/text.txt"

now_ns() { date +%s%N; }
tm() { tmux -L "$socket" "$@"; }
screen() { tm capture-pane -p -t bench:0.0; }
size_of() { wc -c <"$1" | tr -d ' '; }

# Waits until every fixed string given is on the screen; prints nothing, fails after 10 s.
wait_screen() {
    local deadline=$(($(now_ns) + 10000000000)) s ok
    while :; do
        s=$(screen)
        ok=1
        for t in "$@"; do
            case $s in *"$t"*) ;; *) ok=0 ;; esac
        done
        [ $ok = 1 ] && return 0
        [ "$(now_ns)" -lt "$deadline" ] || { echo "timed out waiting for: $*" >&2; screen >&2; exit 1; }
        sleep 0.002
    done
}

# Waits until the output file has not grown for 300 ms, prints its size.
settle() {
    local last=-1 cur stable=0
    while [ $stable -lt 6 ]; do
        cur=$(size_of "$1")
        if [ "$cur" = "$last" ]; then stable=$((stable + 1)); else stable=0; fi
        last=$cur
        sleep 0.05
    done
    echo "$last"
}

# One measured start: the pane waits for a line on its input with echo off, so the output
# pipe is attached before the program writes its first byte.
# start_one COMMAND MARKER... -> sets start_ns (time to the first complete screen)
start_one() {
    local cmd=$1 out=$2
    shift 2
    [ -z "$socket" ] || tm kill-server 2>/dev/null || true
    serial=$((serial + 1))
    socket="vorn-bench-$$-$serial"
    tm -f /dev/null new-session -d -s bench -x 80 -y 25 \
        "stty -echo; read go; stty echo; cd '$work' && exec $cmd"
    tm set-option -g escape-time 0 >/dev/null
    : >"$out"
    tm pipe-pane -o -t bench:0.0 "cat >>'$out'"
    sleep 0.2
    local t0
    t0=$(now_ns)
    tm send-keys -t bench:0.0 Enter
    wait_screen "$@"
    start_ns=$(($(now_ns) - t0))
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

# measure NAME COMMAND STEP-SETUP-KEYS STEP-KEY MARKER...
measure() {
    local name=$1 cmd=$2 setup=$3 step=$4
    shift 4
    local out="$work/$name.out" times="" i full before after
    for i in $(seq 1 "$runs"); do
        start_one "$cmd" "$out" "$@"
        times="$times $start_ns"
    done
    full=$(settle "$out")
    if [ -n "$setup" ]; then
        # shellcheck disable=SC2086
        tm send-keys -t bench:0.0 $setup
    fi
    before=$(settle "$out")
    tm send-keys -t bench:0.0 "$step"
    after=$(settle "$out")
    local ms
    ms=$(printf '%s\n' $times | median | awk '{printf "%.1f", $1 / 1e6}')
    printf '%-6s start-up %7s ms   full draw %6s bytes   one step %5s bytes\n' \
        "$name" "$ms" "$full" "$((after - before))"
    eval "${name}_ms=$ms ${name}_step=$((after - before))"
}

echo "80x25 tmux pane, median of $runs starts"
measure vorn "'$vorn'" "F10" "Down" "Alt-X Exit" "File"
measure nano "nano -I text.txt" "" "Down" "^X Exit" "line 1"
measure vim "vim --clean text.txt" "" "j" '"text.txt"' "line 1"

status=0
if awk -v a="$vorn_ms" -v b="$nano_ms" 'BEGIN {exit !(a <= b)}'; then
    echo "goal met: vorn starts no slower than nano ($vorn_ms ms <= $nano_ms ms)"
else
    echo "goal missed: vorn starts slower than nano ($vorn_ms ms > $nano_ms ms)"
    status=1
fi
if [ "$vorn_step" -lt 200 ]; then
    echo "goal met: one menu step writes $vorn_step bytes (< 200)"
else
    echo "goal missed: one menu step writes $vorn_step bytes (>= 200)"
    status=1
fi
exit $status
