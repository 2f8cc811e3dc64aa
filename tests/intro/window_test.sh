#!/bin/sh
# Starts intro in a real window on a virtual X display and ends it twice: with a key typed
# at once, which must end it only once the swing has begun, and with the window's close
# button.  Both must end the program with exit code 0.
# usage: window_test.sh INTRO BUMP2.BMP WM-CLOSE
set -u
intro=$1
picture=$2
wm_close=$3
work=$(mktemp -d)
xpid=""
ipid=""
cleanup() {
    [ -n "$ipid" ] && kill "$ipid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || fail "$tool is not installed (scripts/bootstrap installs it)"
done

# Xvfb picks a free display number and writes it to the pipe.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/displayfd" 2>"$work/xvfb.log" &
xpid=$!
read -r number <"$work/displayfd" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$number"
cp "$picture" "$work/bump2.bmp"

# Starts intro and sets window to its window.
start_intro() {
    (cd "$work" && exec "$intro") >"$work/out.txt" 2>&1 &
    ipid=$!
    window=$(timeout 10 xdotool search --sync --name '^intro$' 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no intro window appeared: $(cat "$work/out.txt")"
}

# Waits up to the given tenths of a second for intro to end with exit code 0.
expect_end() {
    i=0
    while kill -0 "$ipid" 2>/dev/null; do
        i=$((i + 1))
        [ $i -gt "$1" ] && fail "intro did not end: $2"
        sleep 0.1
    done
    wait "$ipid"
    status=$?
    ipid=""
    [ $status -eq 0 ] || fail "intro ended with $status ($2): $(cat "$work/out.txt")"
}

start_intro
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Geometry: 960x720" || fail "window is not 4:3 960x720: $geometry"
# The fade-out and the first 140 frames take about three seconds; keys are looked at only
# from then on.
xdotool key --window "$window" space
sleep 1
kill -0 "$ipid" 2>/dev/null || fail "intro ended before the swing began"
expect_end 300 "a key"
echo "a key ended intro"

start_intro
sleep 4
"$wm_close" "$window" || fail "could not ask the window to close"
expect_end 300 "the close button"
echo "the close button ended intro"
