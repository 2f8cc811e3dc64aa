#!/bin/sh
# Start-up time and terminal output of vorn, measured beside nano and vim in the same run,
# each in its own 80x25 tmux pane:
#   start-up   time from starting the program to the last byte of its first complete screen
#              as it leaves tmux (median of runs)
#   full draw  bytes the program writes for its first complete screen
#   one step   bytes for moving one item: vorn's menu highlight one item down (menu open);
#              nano and vim the cursor one line down in a file
# Usage: bench/vorn-startup.sh BUILD-FOLDER   (the folder holding ide/shell/vorn)
# Goals: vorn starts no slower than nano; a one-item menu move writes under 200 bytes.
[ -n "${BASH_VERSION:-}" ] || exec bash "$0" "$@"
set -eu

build=${1:-build-bench}
vorn="$build/ide/shell/vorn"
runs=${VORN_BENCH_RUNS:-15}
[ -x "$vorn" ] || { echo "no vorn in $build/ide/shell" >&2; exit 1; }
vorn=$(cd "$(dirname "$vorn")" && pwd)/vorn

# nano and vim are needed only here (perl times the output); install what is missing.
. "$(dirname "$0")/support/lib.sh"
bench_install perl:perl nano:nano vim:vim

work=$(mktemp -d)
socket=""
serial=0
trap '[ -z "$socket" ] || tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
seq 1 200 | sed 's/^/line /' >"$work/text.txt"

now_ns() { date +%s%N; }
tm() { tmux -L "$socket" "$@"; }
screen() { tm capture-pane -p -t bench:0.0; }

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

# The pane's program: waits for a line on its input with echo off (so the output pipe is
# attached before the first byte), notes the time, then becomes the measured program.
cat >"$work/launch.sh" <<'LAUNCH'
stty -echo; read -r go; stty echo
cd "$1" || exit 1
cmd=$(cat cmd)
echo "$EPOCHREALTIME" >t0
eval "exec $cmd"
LAUNCH
# The output pipe: passes the bytes on to a file and logs when each chunk came.
cat >"$work/stamp.pl" <<'STAMP'
use strict;
use Time::HiRes qw(time);
open(my $out, '>>', $ARGV[0]) or die;
open(my $log, '>>', "$ARGV[0].log") or die;
binmode STDIN;
binmode $out;
while (my $n = sysread(STDIN, my $buf, 65536)) {
    my $t = time;
    syswrite($out, $buf);
    syswrite($log, sprintf("%.6f %d\n", $t, $n));
}
STAMP

# One measured start: from the moment the program is started to the last byte of its first
# complete screen (every marker on it and then 300 ms without output).
# start_one COMMAND OUTPUT MARKER... -> sets start_ns
start_one() {
    local cmd=$1 out=$2
    shift 2
    [ -z "$socket" ] || tm kill-server 2>/dev/null || true
    serial=$((serial + 1))
    socket="vorn-bench-$$-$serial"
    printf '%s\n' "$cmd" >"$work/cmd"
    rm -f "$work/t0"
    tm -f /dev/null new-session -d -s bench -x 80 -y 25 "bash '$work/launch.sh' '$work'"
    tm set-option -g escape-time 0 >/dev/null
    : >"$out"
    : >"$out.log"
    tm pipe-pane -o -t bench:0.0 "perl '$work/stamp.pl' '$out'"
    sleep 0.2
    tm send-keys -t bench:0.0 Enter
    wait_screen "$@"
    settle "$out" >/dev/null
    start_ns=$(awk -v t0="$(cat "$work/t0")" 'END {printf "%d", ($1 - t0) * 1e9}' "$out.log")
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

# The three programs: name, command, keys before the step, the step, markers of a
# complete first screen.  vorn's step moves the highlight in the open File menu.
names=(vorn nano vim)
declare -A cmd setup step markers
cmd[vorn]="'$vorn'"
setup[vorn]="F10 Down"
step[vorn]="Down"
markers[vorn]="Alt-X Exit|File"
cmd[nano]="nano -I text.txt"
setup[nano]=""
step[nano]="Down"
markers[nano]="^X Exit|line 1"
cmd[vim]="vim --clean text.txt"
setup[vim]=""
step[vim]="j"
markers[vim]='"text.txt"|line 1'

start_named() {
    local name=$1 m
    IFS='|' read -r -a m <<<"${markers[$name]}"
    start_one "${cmd[$name]}" "$work/$name.out" "${m[@]}"
}

# Start-up: the programs take turns, so a change in the machine's load hits all alike.
declare -A times
for i in $(seq 1 "$runs"); do
    for name in "${names[@]}"; do
        start_named "$name"
        times[$name]="${times[$name]:-} $start_ns"
    done
done

# Bytes: one more start of each, then the first screen and one step.
echo "80x25 tmux pane, start-up as the median of $runs starts each"
for name in "${names[@]}"; do
    start_named "$name"
    out="$work/$name.out"
    full=$(settle "$out")
    if [ -n "${setup[$name]}" ]; then
        for k in ${setup[$name]}; do
            tm send-keys -t bench:0.0 "$k"
            settle "$out" >/dev/null
        done
    fi
    before=$(settle "$out")
    tm send-keys -t bench:0.0 "${step[$name]}"
    after=$(settle "$out")
    # shellcheck disable=SC2086
    ms=$(printf '%s\n' ${times[$name]} | median | awk '{printf "%.1f", $1 / 1e6}')
    printf '%-6s start-up %7s ms   full draw %6s bytes   one step %5s bytes\n' \
        "$name" "$ms" "$full" "$((after - before))"
    eval "${name}_ms=$ms ${name}_step=$((after - before))"
done

status=0
for name in "${names[@]}"; do
    eval "s=\$${name}_step"
    # shellcheck disable=SC2154
    [ "$s" -gt 0 ] || { echo "$name: the step changed nothing on the screen" >&2; status=1; }
done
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
