#!/bin/sh
# The terminal backend in a real terminal: keyecho runs in a tmux pane, keys go in with
# send-keys, the screen and the pane's modes are read back.  Checks the key codes, the
# glyphs and colours, resize, suspend for a child, and that the terminal is as it was
# after a normal end, a crash and a termination signal.
set -u
KEYECHO=$1
SOCKET=platform-e2e-$$
WORK=$(mktemp -d)
TMUX_CMD="tmux -L $SOCKET -f /dev/null"
LOG=$WORK/log
STATUS=$WORK/status
SUPPRESSIONS=$(cd "$(dirname "$0")" && pwd)/ncurses.supp

cleanup() {
    $TMUX_CMD kill-server 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "--- screen"
    $TMUX_CMD capture-pane -p -t e2e 2>/dev/null
    echo "--- log"
    cat "$LOG" 2>/dev/null
    exit 1
}

# Waits up to 5 s for a command to succeed.
wait_for() {
    i=0
    while ! eval "$1" >/dev/null 2>&1; do
        i=$((i + 1))
        [ $i -gt 100 ] && return 1
        sleep 0.05
    done
    return 0
}

screen() { $TMUX_CMD capture-pane -p -t e2e; }
flag() { $TMUX_CMD display -p -t e2e "#{$1}"; }
log_lines() { wc -l <"$LOG" 2>/dev/null || echo 0; }

# The pane's state that must be back after keyecho ends, however it ends.
check_restored() {
    what=$1
    [ "$(flag alternate_on)" = 0 ] || fail "$what: alternate screen left on"
    for f in mouse_any_flag mouse_button_flag mouse_sgr_flag keypad_cursor_flag keypad_flag; do
        [ "$(flag $f)" = 0 ] || fail "$what: $f left on"
    done
    [ "$(flag cursor_flag)" = 1 ] || fail "$what: cursor left hidden"
    [ "$(flag wrap_flag)" = 1 ] || fail "$what: automatic margins left off"
    rm -f "$WORK/after"
    $TMUX_CMD send-keys -t e2e "stty -g > $WORK/after.tmp && mv $WORK/after.tmp $WORK/after" Enter
    wait_for "test -s $WORK/after" || fail "$what: shell does not answer"
    cmp -s "$WORK/before" "$WORK/after" || fail "$what: terminal modes differ: $(cat "$WORK/before") / $(cat "$WORK/after")"
}

# Starts keyecho in the pane; $1: environment settings for it ("NAME=value ...").
start_keyecho() {
    rm -f "$LOG" "$STATUS"
    # Under AddressSanitizer the signals must end the program as they do without it.
    asan="ASAN_OPTIONS=${ASAN_OPTIONS:-}:handle_segv=0:handle_sigbus=0:handle_abort=0"
    asan="$asan LSAN_OPTIONS=suppressions=$SUPPRESSIONS"
    $TMUX_CMD send-keys -t e2e "clear; env $asan ${1:-} $KEYECHO $LOG; echo \$? > $STATUS" Enter
    wait_for "screen | grep -q 'keyecho ready'" || fail "keyecho did not start"
    wait_for "grep -q '^pid' $LOG" || fail "keyecho wrote no pid"
    PID=$(sed -n 's/^pid \([0-9]*\).*/\1/p' "$LOG")
}

# Sends one key (tmux key name, or -H and hex bytes) and checks the line keyecho logs.
expect_key() {
    expected=$1
    shift
    before=$(log_lines)
    $TMUX_CMD send-keys -t e2e "$@"
    wait_for "[ \$(log_lines) -gt $before ]" || fail "no event for $*"
    got=$(tail -n 1 "$LOG")
    [ "$got" = "$expected" ] || fail "$*: got '$got', want '$expected'"
}

# bash where there is one: its job control is what a user's shell does to the terminal.
shell=/bin/sh
[ -x /bin/bash ] && shell="/bin/bash --norc --noprofile"
# HISTFILE empty: the shell keeps no history file.
$TMUX_CMD new-session -d -s e2e -x 80 -y 25 "env PS1='$ ' HISTFILE= SHELL=${shell%% *} $shell" ||
    fail "tmux did not start"
$TMUX_CMD send-keys -t e2e "stty -g > $WORK/before" Enter
wait_for "test -s $WORK/before" || fail "no shell in the pane"

# --- A terminal type without a description: a clear message, nothing changed.
$TMUX_CMD send-keys -t e2e "clear; LSAN_OPTIONS=suppressions=$SUPPRESSIONS TERM=no-such-terminal $KEYECHO $LOG; echo \$? > $STATUS" Enter
wait_for "test -s $STATUS" || fail "keyecho did not end with an unknown terminal"
[ "$(cat "$STATUS")" = 2 ] || fail "unknown terminal: exit status $(cat "$STATUS")"
screen | grep -q 'keyecho: unknown terminal type "no-such-terminal"' || fail "no message"
check_restored "unknown terminal"

# --- A normal run.
start_keyecho
[ "$(flag alternate_on)" = 1 ] || fail "not on the alternate screen"
[ "$(flag mouse_button_flag)" = 1 ] || fail "button-motion mouse reporting not on"
[ "$(flag mouse_sgr_flag)" = 1 ] || fail "SGR mouse reporting not on"

# Code page 437 glyphs, the control range and 0x7F included, and the box and shade row.
screen | grep -q '☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂' || fail "control-range glyphs"
screen | grep -q '╔═╗░▒▓█éß' || fail "upper-half glyphs"
# Colours: yellow on blue (PC 0x1E), bright white on red (0x4F); PC blue is ANSI 4 and
# PC red ANSI 1, so red and blue must not come out swapped.
$TMUX_CMD capture-pane -p -e -t e2e | sed -n 2p | grep -q '\[93m.*\[44m\|\[44m.*\[93m' ||
    fail "row 2 is not yellow on blue"
$TMUX_CMD capture-pane -p -e -t e2e | sed -n 3p | grep -q '\[97m.*\[41m\|\[41m.*\[97m' ||
    fail "row 3 is not white on red"

expect_key "key 3B00 shift 00" F1
expect_key "key 3D00 shift 00" F3
expect_key "key 3F00 shift 00" F5
expect_key "key 4400 shift 00" F10
expect_key "key 5900 shift 03" S-F6
expect_key "key 6100 shift 04" C-F4
expect_key "key 6600 shift 04" C-F9
expect_key "key 6A00 shift 08" M-F3
expect_key "key 6C00 shift 08" M-F5
expect_key "key 4800 shift 00" Up
expect_key "key 4800 shift 03" S-Up
expect_key "key 4B00 shift 03" S-Left
expect_key "key 7300 shift 04" C-Left
expect_key "key 7400 shift 04" C-Right
expect_key "key 4700 shift 00" Home
expect_key "key 4F00 shift 00" End
expect_key "key 7700 shift 04" C-Home
expect_key "key 4900 shift 00" PPage
expect_key "key 7600 shift 04" C-NPage
expect_key "key 0500 shift 03" S-IC
expect_key "key 0700 shift 03" S-DC
expect_key "key 0400 shift 04" C-IC
expect_key "key 0600 shift 04" C-DC
expect_key "key 011B shift 00" Escape
expect_key "key 1C0D shift 00" Enter
expect_key "key 0F09 shift 00" Tab
expect_key "key 0F00 shift 03" BTab
expect_key "key 0E08 shift 00" BSpace
expect_key "key 0800 shift 08" M-BSpace
expect_key "key 2E03 shift 04" C-c
expect_key "key 1519 shift 04" C-y
expect_key "key 2D00 shift 08" M-x
expect_key "key 7800 shift 08" M-1
expect_key "key 8100 shift 08" M-0
expect_key "key 1E61 shift 00" a
expect_key "key 0081 shift 00" ü
# A mouse click and release as the terminal reports them (SGR, 1-based cells).
expect_key "down 4 6 01" -H 1b 5b 3c 30 3b 35 3b 37 4d
expect_key "move 5 6 01" -H 1b 5b 3c 33 32 3b 36 3b 37 4d
expect_key "up 5 6 00" -H 1b 5b 3c 30 3b 36 3b 37 6d
expect_key "wheel 0 0 1" -H 1b 5b 3c 36 35 3b 31 3b 31 4d

# SIGINT and SIGQUIT do not end it.
kill -INT "$PID"
kill -QUIT "$PID"
sleep 0.2
kill -0 "$PID" 2>/dev/null || fail "SIGINT or SIGQUIT ended the program"

# The desktop follows the terminal's size.
$TMUX_CMD resize-window -t e2e -x 100 -y 30
wait_for "screen | grep -q 'keyecho ready 100x30'" || fail "no redraw at the new size"
grep -q '^resize$' "$LOG" || fail "no Resize event"
$TMUX_CMD resize-window -t e2e -x 80 -y 25
wait_for "screen | grep -q 'keyecho ready 80x25'" || fail "no redraw at 80x25"

# Suspended for a child: the normal screen, no mouse reporting; the prompt takes one key
# and the screen comes back.
before=$(log_lines)
$TMUX_CMD send-keys -t e2e s
wait_for "screen | grep -q 'Strike any key...'" || fail "no prompt after the child"
screen | grep -q '^child ran$' || fail "the child's output is not on the user screen"
[ "$(flag alternate_on)" = 0 ] || fail "alternate screen on while the child runs"
[ "$(flag mouse_button_flag)" = 0 ] || fail "mouse reporting on while the child runs"
# The pane changes size while the child has it: the program hears of it on return.
$TMUX_CMD resize-window -t e2e -x 90 -y 28
sleep 0.2
$TMUX_CMD send-keys -t e2e F7
wait_for "grep -q '^resumed$' $LOG" || fail "did not resume"
wait_for "screen | grep -q 'keyecho ready 90x28'" || fail "size change while suspended missed"
$TMUX_CMD resize-window -t e2e -x 80 -y 25
wait_for "screen | grep -q 'keyecho ready 80x25'" || fail "no redraw at 80x25"
wait_for "screen | grep -q 'keyecho ready'" || fail "no redraw after resume"
[ "$(flag alternate_on)" = 1 ] || fail "alternate screen not back"
[ "$(flag mouse_sgr_flag)" = 1 ] || fail "mouse reporting not back"
# The key that answered the prompt is not also a key for the program.
expect_key "key 3C00 shift 00" F2
grep -q 'key 4100' "$LOG" && fail "the prompt's key reached the program"

# The user's shell, with job control, and back.
$TMUX_CMD send-keys -t e2e h
wait_for "[ \$(flag alternate_on) = 0 ]" || fail "the shell did not get the normal screen"
$TMUX_CMD send-keys -t e2e "sleep 0.1; exit 3" Enter
wait_for "grep -q '^shell done 3$' $LOG" || fail "did not come back from the shell"
wait_for "screen | grep -q 'keyecho ready'" || fail "no redraw after the shell"
expect_key "key 4200 shift 00" F8

$TMUX_CMD send-keys -t e2e F12
wait_for "grep -q '^closed$' $LOG" || fail "F12 did not end keyecho"
grep -q '^key 8600 shift 00$' "$LOG" || fail "F12 not seen as 0x8600"
wait_for "test -s $STATUS" || fail "keyecho did not end"
[ "$(cat "$STATUS")" = 0 ] || fail "exit status $(cat "$STATUS")"
check_restored "normal end"

# --- Monochrome with NO_COLOR: no colours at all, black on gray in reverse video.
start_keyecho NO_COLOR=1
grep -q 'colours 0' "$LOG" || fail "NO_COLOR did not give monochrome"
$TMUX_CMD capture-pane -p -e -t e2e | grep -q '\[[349][0-7]m\|\[10[0-7]m' && fail "colours with NO_COLOR"
$TMUX_CMD capture-pane -p -e -t e2e | sed -n 4p | grep -q '\[\(0;\)\?7m' || fail "0x70 is not reverse video"
$TMUX_CMD send-keys -t e2e F12
wait_for "test -s $STATUS" || fail "keyecho did not end"
check_restored "monochrome"

# --- An 8-colour terminal: bright foregrounds are bold, backgrounds lose brightness.
start_keyecho TERM=xterm
grep -q 'colours 8' "$LOG" || fail "TERM=xterm is not 8 colours"
# (capture-pane writes an attribute only where it changes: row 3 is bold from row 2 on.)
$TMUX_CMD capture-pane -p -e -t e2e | sed -n 2p | grep -q '\[1m' || fail "yellow is not bold"
$TMUX_CMD capture-pane -p -e -t e2e | grep -q '\[9[0-7]m\|\[10[0-7]m' && fail "bright colours on 8"
$TMUX_CMD capture-pane -p -e -t e2e | sed -n 3p | grep -q '41m' || fail "red background lost"
# Escape and a letter 100 ms apart are two keys with the usual 25 ms delay.
expect_key "key 011B shift 00" Escape
expect_key "key 2D78 shift 00" x
$TMUX_CMD send-keys -t e2e F12
wait_for "test -s $STATUS" || fail "keyecho did not end"
check_restored "8 colours"

# --- A longer Esc delay from the environment makes the same two keys one Alt+X.
start_keyecho VORN_ESCDELAY=1000
before=$(log_lines)
$TMUX_CMD send-keys -t e2e Escape
sleep 0.1
$TMUX_CMD send-keys -t e2e x
wait_for "[ \$(log_lines) -gt $before ]" || fail "no event for Esc x"
[ "$(tail -n 1 "$LOG")" = "key 2D00 shift 08" ] || fail "VORN_ESCDELAY: got $(tail -n 1 "$LOG")"
$TMUX_CMD send-keys -t e2e F12
wait_for "test -s $STATUS" || fail "keyecho did not end"

# --- Crashes and aborts: the program's handler runs too (for recovery files).
for pair in "SEGV 11" "ABRT 6" "BUS 7"; do
    set -- $pair
    start_keyecho TERM=xterm-256color
    kill -"${2#0}" "$PID"
    wait_for "test -s $STATUS" || fail "keyecho did not end on SIG$1"
    [ "$(cat "$STATUS")" = $((128 + $2)) ] || fail "SIG$1 exit status $(cat "$STATUS")"
    grep -q "^terminated $(printf %02d "$2")\$" "$LOG" || fail "termination handler did not run on SIG$1"
    check_restored "SIG$1"
done

# --- Every signal that ends a program by default: the program's own handler runs too.
for pair in "TERM 15" "HUP 01" "USR1 10" "USR2 12" "ALRM 14" "VTALRM 26" "PROF 27" \
    "XCPU 24" "IO 29" "PWR 30" "SYS 31" "RTMIN 34" "RTMAX 64"; do
    set -- $pair
    start_keyecho
    kill -"${2#0}" "$PID"
    wait_for "test -s $STATUS" || fail "keyecho did not end on SIG$1"
    [ "$(cat "$STATUS")" = $((128 + ${2#0})) ] || fail "SIG$1 exit status $(cat "$STATUS")"
    grep -q "^terminated $2\$" "$LOG" || fail "termination handler did not run on SIG$1"
    check_restored "SIG$1"
done

# --- A write to a closed pipe or past the file size limit fails instead of ending it:
# "p" writes to a pipe without a reader and past a one-block limit, and logs both errors.
start_keyecho
$TMUX_CMD send-keys -t e2e p
wait_for "grep -q '^writes ' $LOG" || fail "keyecho did not survive the failing writes"
grep -q '^writes EPIPE EFBIG$' "$LOG" || fail "failing writes: $(grep '^writes' "$LOG")"
$TMUX_CMD send-keys -t e2e F12
wait_for "test -s $STATUS" || fail "keyecho did not end after the failing writes"
check_restored "failing writes"

# --- Stopped from outside and brought back with fg: our modes and screen again.
start_keyecho TERM=xterm-256color
kill -STOP "$PID"
wait_for "screen | grep -q Stopped" || fail "the shell did not see the stop"
$TMUX_CMD send-keys -t e2e "fg" Enter
wait_for "! screen | grep -q Stopped" || fail "no repaint after fg"
screen | grep -q 'keyecho ready' || fail "keyecho screen not back after fg"
[ "$(flag mouse_sgr_flag)" = 1 ] || fail "mouse reporting not back after fg"
expect_key "key 4300 shift 00" F9
$TMUX_CMD send-keys -t e2e F12
wait_for "grep -q '^closed$' $LOG" || fail "F12 did not end keyecho after fg"
check_restored "stop and fg"

echo "terminal e2e: all checks passed"
