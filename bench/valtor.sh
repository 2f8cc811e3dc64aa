#!/bin/sh
# valtor on a full 63,487-byte image loaded at 0801h, beside da65 (cc65) disassembling the
# same image and beside cat writing valtor's listing (the floor: starting a program and
# writing that many bytes). Prints the median time per run of each and the ratios.
#   sh bench/valtor.sh BUILD_FOLDER [RUNS] [OTHER_BUILD_FOLDER]
# A second build (an older one, say) is measured in the same runs and printed beside it;
# its listings and messages must be the same bytes as the first build's.
#
# How it measures: perf stat times every run on its own, from the program's start (the
# loading of the program and of its shared libraries included) to its end. The figure
# compared is the processor time of the run, user and system, which waiting for a processor
# on a busy machine does not inflate; the wall-clock medians are printed beside it. The
# programs take turns run by run, so a change of load meets all of them alike. Before each
# run its output file is removed, so that every run creates and writes a new file: none
# pays for freeing the previous run's listing, nor for the flush ext4 starts at the close
# of a file that was truncated. cat's output file is created by the shell before perf
# starts, so the floor leaves out that one creation.
set -e
. "$(dirname "$0")/support/lib.sh"
build=${1:-build-bench}
runs=${2:-300}
valtor="$build/valtor/valtor"
[ -x "$valtor" ] || { echo "valtor not built in $build" >&2; exit 1; }
other=""
if [ $# -ge 3 ]; then
    other="$3/valtor/valtor"
    [ -x "$other" ] || { echo "valtor not built in $3" >&2; exit 1; }
fi

bench_install da65:cc65 perf:linux-perf
if ! perf stat -x, -e task-clock -o /dev/null true 2>/dev/null; then
    echo "perf stat cannot count task-clock here (perf_event_paranoid, or no perf for this" >&2
    echo "kernel); the benchmark needs it to time single runs" >&2
    exit 1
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

# timed NAME COMMAND...: one run of the command, its counts appended to $work/NAME.perf.
timed() {
    log="$work/$1.perf"
    shift
    rm -f "$work/out"
    perf stat -x, -e task-clock,duration_time --append -o "$log" "$@" > /dev/null
}

# median NAME EVENT: the median of the event's counts (nanoseconds) over NAME's runs, in ms.
median() {
    awk -F, -v event="$2" '$3 == event { print $4 }' "$work/$1.perf" | sort -n |
        awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                                  printf "%.3f", m / 1e6 }'
}

sizes=""
printf '%-8s %-5s %9s %9s %9s %9s %10s %10s\n' image time "valtor ms" "other ms" "da65 ms" \
    "cat ms" "da65/valt" "valt/cat"
for name in random example; do
    image="$work/$name.bin"
    [ "$(wc -c < "$image")" -eq 63487 ] || { echo "bad image size" >&2; exit 1; }
    "$valtor" "$image" "$work/listing.a65" > "$work/listing.txt"
    sizes="$sizes $name $(wc -c < "$work/listing.a65")"
    if [ -n "$other" ]; then
        "$other" "$image" "$work/other.a65" > "$work/other.txt"
        cmp -s "$work/listing.a65" "$work/other.a65" ||
            { echo "the two valtor builds write different listings" >&2; exit 1; }
        cmp -s "$work/listing.txt" "$work/other.txt" ||
            { echo "the two valtor builds write different messages" >&2; exit 1; }
    fi
    rm -f "$work"/*.perf
    i=0
    while [ $i -lt "$runs" ]; do
        timed valtor "$valtor" "$image" "$work/out"
        [ -z "$other" ] || timed other "$other" "$image" "$work/out"
        timed da65 da65 --cpu 6502 --start-addr 0x0801 -o "$work/out" "$image"
        rm -f "$work/out"
        perf stat -x, -e task-clock,duration_time --append -o "$work/cat.perf" \
            cat "$work/listing.a65" > "$work/out"
        i=$((i + 1))
    done
    for event in task-clock duration_time; do
        label=cpu
        [ "$event" = task-clock ] || label=wall
        v=$(median valtor $event)
        o=-
        [ -z "$other" ] || o=$(median other $event)
        d=$(median da65 $event)
        c=$(median cat $event)
        awk -v v="$v" -v o="$o" -v d="$d" -v c="$c" -v name="$name" -v label="$label" 'BEGIN {
            printf "%-8s %-5s %9.3f %9s %9.3f %9.3f %9.1fx %9.2fx\n", name, label, v, o, d, c,
                d / v, v / c
            if (o != "-") printf "%-14s other build: %.1fx faster than da65, %.2fx the cat floor\n",
                "", d / o, o / c }'
    done
done
echo "(medians of $runs runs per program and image, taking turns; listing bytes:$sizes;"
echo " cpu = user + system time of the run, wall = elapsed; goals: at least 5x faster than da65,"
echo " at most 1.3x the cat floor)"
