#!/bin/sh
# Starts intro in a real window on a virtual X display, types a key once the swing has
# begun, and expects the program to end with exit code 0.
# usage: window_test.sh INTRO BUMP2.BMP
set -u
intro=$1
picture=$2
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
(cd "$work" && exec "$intro") >"$work/out.txt" 2>&1 &
ipid=$!

window=$(timeout 10 xdotool search --sync --name '^intro$' 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no intro window appeared: $(cat "$work/out.txt")"
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Geometry: 960x720" || fail "window is not 4:3 960x720: $geometry"

# The fade-out and the first 140 frames take about three seconds; a key is looked at only
# from then on, so the program must still be running after a key typed at once.
xdotool key --window "$window" space
sleep 1
kill -0 "$ipid" 2>/dev/null || fail "intro ended before the swing began"

# That key ends it once the swing begins.
i=0
while kill -0 "$ipid" 2>/dev/null; do
    i=$((i + 1))
    [ $i -gt 100 ] && fail "intro did not end within 10 s of the key"
    sleep 0.1
done
wait "$ipid"
status=$?
ipid=""
[ $status -eq 0 ] || fail "intro ended with $status: $(cat "$work/out.txt")"
echo "intro ended with 0 after the key"
