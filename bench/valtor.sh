#!/bin/sh
# valtor against da65 (cc65) on the same full 63,487-byte image with the same start
# address 0801h: both programs are started RUNS times per image, each writing its source
# file; prints the time per image of each and the ratio.
#   sh bench/valtor.sh BUILD_FOLDER [RUNS]
set -e
build=${1:-build-bench}
runs=${2:-300}
valtor="$build/valtor/valtor"
[ -x "$valtor" ] || { echo "valtor not built in $build" >&2; exit 1; }

if ! command -v da65 >/dev/null 2>&1; then
    echo "Installing cc65 for da65"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends cc65
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Two images of F7FFh bytes: fixed pseudo-random bytes, and the example program repeated.
LC_ALL=C awk 'BEGIN { srand(6510); for (i = 0; i < 63487; i++) printf "%c", int(rand() * 256) }' \
    > "$work/random.bin"
example=$(dirname "$0")/../examples/valtor/hello.bin
: > "$work/tiled.bin"
while [ "$(wc -c < "$work/tiled.bin")" -lt 63487 ]; do cat "$example" >> "$work/tiled.bin"; done
head -c 63487 "$work/tiled.bin" > "$work/example.bin"

now() { date +%s%N; }

# Nanoseconds for RUNS runs of the command given.
timed() {
    start=$(now)
    i=0
    while [ $i -lt "$runs" ]; do
        "$@" > /dev/null
        i=$((i + 1))
    done
    echo $(( $(now) - start ))
}

printf '%-10s %12s %12s %8s\n' image "valtor ms" "da65 ms" ratio
for name in random example; do
    image="$work/$name.bin"
    [ "$(wc -c < "$image")" -eq 63487 ] || { echo "bad image size" >&2; exit 1; }
    v=$(timed "$valtor" "$image" "$work/out.a65")
    d=$(timed da65 --cpu 6502 --start-addr 0x0801 -o "$work/out.s" "$image")
    awk -v v="$v" -v d="$d" -v n="$runs" -v name="$name" 'BEGIN {
        printf "%-10s %12.3f %12.3f %7.1fx\n", name, v / n / 1e6, d / n / 1e6, d / v }'
done
echo "($runs runs per program and image; ratio = da65 time / valtor time)"
