#!/bin/sh
# valtor on a full 63,487-byte image loaded at 0801h, beside da65 (cc65) disassembling the
# same image and beside cat writing valtor's listing (the floor: starting a program and
# writing that many bytes). Every program is started RUNS times per image, each run writing
# its file; prints the time per run and the ratios.
#   sh bench/valtor.sh BUILD_FOLDER [RUNS] [OTHER_BUILD_FOLDER]
# A second build (an older one, say) is measured in the same runs and printed beside it.
set -e
build=${1:-build-bench}
runs=${2:-300}
valtor="$build/valtor/valtor"
[ -x "$valtor" ] || { echo "valtor not built in $build" >&2; exit 1; }
other=""
if [ $# -ge 3 ]; then
    other="$3/valtor/valtor"
    [ -x "$other" ] || { echo "valtor not built in $3" >&2; exit 1; }
fi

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
cat_listing() { cat "$work/listing.a65" > "$work/cat.a65"; }

printf '%-8s %9s %9s %9s %9s %10s %10s\n' image "valtor ms" "other ms" "da65 ms" "cat ms" \
    "da65/valt" "valt/cat"
for name in random example; do
    image="$work/$name.bin"
    [ "$(wc -c < "$image")" -eq 63487 ] || { echo "bad image size" >&2; exit 1; }
    "$valtor" "$image" "$work/listing.a65" > /dev/null
    if [ -n "$other" ]; then
        "$other" "$image" "$work/other.a65" > /dev/null
        cmp -s "$work/listing.a65" "$work/other.a65" ||
            { echo "the two valtor builds write different listings" >&2; exit 1; }
    fi
    # In turn, so that other load on the machine disturbs all alike.
    v=0; o=0; d=0; c=0
    for _ in 1 2 3; do
        v=$((v + $(timed "$valtor" "$image" "$work/out.a65")))
        [ -z "$other" ] || o=$((o + $(timed "$other" "$image" "$work/out.a65")))
        d=$((d + $(timed da65 --cpu 6502 --start-addr 0x0801 -o "$work/out.s" "$image")))
        c=$((c + $(timed cat_listing)))
    done
    awk -v v="$v" -v o="$o" -v d="$d" -v c="$c" -v n="$((3 * runs))" -v name="$name" 'BEGIN {
        printf "%-8s %9.3f %9s %9.3f %9.3f %9.1fx %9.2fx\n", name, v / n / 1e6,
            o ? sprintf("%.3f", o / n / 1e6) : "-", d / n / 1e6, c / n / 1e6, d / v, v / c
        if (o) printf "%-8s other build: %.1fx faster than da65, %.2fx the cat floor\n", "", d / o, o / c }'
done
echo "($((3 * runs)) runs per program and image; listing $(wc -c < "$work/listing.a65") bytes;"
echo " goals: at least 5x faster than da65, at most 1.3x the cat floor)"
