#!/bin/sh
# Bytes sent to the terminal per key, by vorn beside nano and vim in the same run: each
# program in its own 80x25 tmux pane with TERM=xterm-256color, default settings, the
# same 60 KB assembler file; every byte the program writes is collected.
#   first screen, no file     the program started without a file
#   first screen, 60 KB file  the program started with the file
#   typing                    one character typed into a line
#   Down that scrolls         the cursor Down at the window's bottom edge (three times),
#                             checked to bring new lines of the file onto the screen
#   Enter                     a line inserted in the middle of the window (three times)
#   Page Down                 one page further
#   resize to 100x30          the pane made larger
# vim works in insert mode, so that Enter and typing insert as in the others.  The last
# column is vorn's bytes over the fewest of nano and vim.
# Usage: bench/terminal-bytes.sh BUILD-FOLDER [OTHER-VORN]
#   BUILD-FOLDER holds ide/shell/vorn; OTHER-VORN, another build of vorn (the one before a
#   change, say), is measured in the same run and shown in a column "other".
# Goal: every figure at or below the best of nano and vim.
[ -n "${BASH_VERSION:-}" ] || exec bash "$0" "$@"
set -eu

build=${1:-build-bench}
vorn="$build/ide/shell/vorn"
[ -x "$vorn" ] || { echo "no vorn in $build/ide/shell" >&2; exit 1; }
vorn=$(cd "$(dirname "$vorn")" && pwd)/vorn
other=${2:-}
if [ -n "$other" ]; then
    [ -x "$other" ] || { echo "no vorn at $other" >&2; exit 1; }
    other=$(cd "$(dirname "$other")" && pwd)/$(basename "$other")
fi
. "$(dirname "$0")/support/lib.sh"
bench_install nano:nano vim:vim tmux:tmux

work=$(mktemp -d)
socket="vorn-bytes-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# The file: 60 KB of assembler lines of varied length, with DOS line ends (vorn's own;
# nano and vim take them as they come).
awk 'BEGIN {
    for (i = 1; length(text) < 61440; i++) {
        if (i % 12 == 1) line = sprintf("loop%d:", i)
        else if (i % 5 == 0) line = sprintf("        lda #$%02x          ; step %d of the loop", i % 256, i)
        else if (i % 7 == 0) line = ""
        else line = sprintf("        sta $d0%02x,x", i % 100)
        text = text line "\r\n"
    }
    printf "%s", text
}' >"$work/text.asm"

out="$work/out"  # the output of the program running now
tm() { tmux -L "$socket" "$@"; }

# Waits until the screen shows the text (10 s at most).
wait_for() {
    local i
    for i in $(seq 1 500); do
        tm capture-pane -p -t bytes:0.0 | grep -qF -- "$1" && return 0
        sleep 0.02
    done
    echo "timed out waiting for \"$1\"" >&2
    tm capture-pane -p -t bytes:0.0 >&2
    exit 1
}

# start COMMAND MARKER: the program in a fresh 80x25 pane, its output collected in $out
# from its first byte; prints the size of its first screen.
start() {
    tm kill-server 2>/dev/null || true
    printf '%s\n' "$1" >"$work/cmd"
    cat >"$work/launch.sh" <<'LAUNCH'
stty -echo; read -r go; stty echo
cd "$1" || exit 1
export TERM=xterm-256color
eval "exec $(cat cmd)"
LAUNCH
    tm -f /dev/null new-session -d -s bytes -x 80 -y 25 "bash '$work/launch.sh' '$work'"
    tm set-option -g escape-time 0 >/dev/null
    : >"$out"
    tm pipe-pane -o -t bytes:0.0 "cat >>'$out'"
    sleep 0.2
    tm send-keys -t bytes:0.0 Enter
    wait_for "$2"
    settle "$out"
}

# key KEY...: sends the keys, prints the bytes they cost.
key() {
    local before after
    before=$(settle "$out")
    tm send-keys -t bytes:0.0 "$@"
    after=$(settle "$out")
    echo $((after - before))
}
# keys N KEY: the key N times, then settled (not measured).
keys() {
    local i
    for i in $(seq 1 "$1"); do tm send-keys -t bytes:0.0 "$2"; done
    settle "$out" >/dev/null
}
# The lines of the file the screen shows, by what is unique in them.
file_lines() {
    tm capture-pane -p -t bytes:0.0 | grep -oE 'loop[0-9]+:|step [0-9]+ of|sta \$d0[0-9a-f]{2},x' |
        sort -u
}
# The smallest and largest of the figures given, as "a" or "a-b".
range() { printf '%s\n' "$@" | sort -n | awk 'NR == 1 {a = $1} {b = $1} END {print (a == b ? a : a "-" b)}'; }

declare -A fig
names=(vorn nano vim)
[ -z "$other" ] || names+=(other)
declare -A cmd file_marker empty_marker insert_mode
cmd[vorn]="'$vorn'"
cmd[other]="'$other'"
empty_marker[other]="Alt-X"
file_marker[other]="loop1:"
cmd[nano]="nano -I"
cmd[vim]="vim --clean"
empty_marker[vorn]="Alt-X"
empty_marker[nano]="^X Exit"
empty_marker[vim]="VIM - Vi IMproved"
file_marker[vorn]="loop1:"
file_marker[nano]="loop1:"
file_marker[vim]="loop1:"
insert_mode[vim]="i"

for name in "${names[@]}"; do
    fig[$name,empty]=$(start "${cmd[$name]}" "${empty_marker[$name]}")
    fig[$name,file]=$(start "${cmd[$name]} text.asm" "${file_marker[$name]}")
    [ -z "${insert_mode[$name]:-}" ] || keys 1 "${insert_mode[$name]}"
    keys 3 Down
    fig[$name,type]=$(key x)
    keys 30 Down
    shown=$(file_lines)
    d1=$(key Down)
    d2=$(key Down)
    d3=$(key Down)
    # Each program is at its window's bottom edge by now: the Downs brought new lines.
    if [ -z "$(comm -13 <(echo "$shown") <(file_lines))" ]; then
        echo "$name: Down at the bottom edge did not scroll the text" >&2
        exit 1
    fi
    fig[$name,down]=$(range "$d1" "$d2" "$d3")
    keys 10 Up
    e1=$(key Enter)
    e2=$(key Enter)
    e3=$(key Enter)
    fig[$name,enter]=$(range "$e1" "$e2" "$e3")
    fig[$name,page]=$(key NPage)
    before=$(settle "$out")
    tm resize-window -t bytes -x 100 -y 30
    after=$(settle "$out")
    fig[$name,resize]=$((after - before))
done
tm kill-server 2>/dev/null || true

# The largest figure of a range, for the ratio.
high() { echo "${1#*-}"; }
status=0
printf '%-26s %9s %9s %9s %7s' "bytes" vorn nano vim ratio
[ -z "$other" ] || printf ' %9s' other
echo
for row in "empty:first screen, no file" "file:first screen, 60 KB file" "type:typing" \
    "down:Down that scrolls" "enter:Enter (line inserted)" "page:Page Down" \
    "resize:resize to 100x30"; do
    k=${row%%:*}
    label=${row#*:}
    v=$(high "${fig[vorn,$k]}")
    n=$(high "${fig[nano,$k]}")
    m=$(high "${fig[vim,$k]}")
    best=$((n < m ? n : m))
    ratio=$(awk -v a="$v" -v b="$best" 'BEGIN {printf "%.2f", b ? a / b : 0}')
    printf '%-26s %9s %9s %9s %7s' "$label" "${fig[vorn,$k]}" "${fig[nano,$k]}" \
        "${fig[vim,$k]}" "$ratio"
    [ -z "$other" ] || printf ' %9s' "${fig[other,$k]}"
    echo
    [ "$v" -le "$best" ] || status=1
done
if [ $status = 0 ]; then
    echo "goal met: every figure at or below the best of nano and vim"
else
    echo "goal missed: a figure above the best of nano and vim (ratio over 1.00)"
fi
exit $status
