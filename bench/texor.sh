#!/bin/sh
# texor throughput on a generated document of about 60 MB with headings and index terms,
# against the I/O lower bound measured in the same run: the same bytes read and written
# twice (cp source -> tmp, cp tmp -> out), as texor's two passes do, and, where the build
# has bench/texor/texor_floor, beside the least a two-pass formatter must do: read every
# byte of both passes, write the intermediate file, copy it to the output.
# Usage: bench/texor.sh BUILD_DIR [OTHER_BUILD_DIR]
# texor is BUILD_DIR/texor/texor; a second build (an older one, say) is measured in the
# same runs and printed beside it.
set -eu
build=${1:-build-bench}
texor=$(cd "$build" && pwd)/texor/texor
[ -x "$texor" ] || { echo "texor not built in $build" >&2; exit 1; }
# The floor of two passes (bench/texor/texor_floor.cpp), where the build has it.
floor=$(cd "$build" && pwd)/bench/texor/texor_floor
[ -x "$floor" ] || floor=""
other=""
if [ $# -ge 2 ]; then
    other=$(cd "$2" && pwd)/texor/texor
    [ -x "$other" ] || { echo "texor not built in $2" >&2; exit 1; }
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/texor-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
cd "$work"

# 900,000 lines of about 68 bytes: a heading every 40 lines, an index term every 7th line
# out of 400 words, contents at the start and index at the end. CR LF line ends.
awk 'BEGIN {
    srand(7)
    printf "Benchmark document\r\n%%~CONTENTS\r\n"
    for (i = 1; i <= 900000; i++) {
        if (i % 40 == 0)
            printf "%%%%%d.%d.%d Section heading number %d\r\n", i / 4000 + 1, (i / 400) % 10, (i / 40) % 10, i
        else if (i % 7 == 0)
            printf "Body text with an index term %%!word%d!%% and some more words here.\r\n", int(rand() * 400)
        else
            printf "Plain body text of the benchmark document, line %7d, to be paged.\r\n", i
    }
    printf "%%~INDEX\r\n"
}' > source.txr

# With a second build: both format a set of small documents of every shape the formatter
# handles, with the settings that change its work, and must write the same bytes (output
# and console) before any time is taken.
same_on_varied() {
    mkdir varied
    (
        cd varied
        mkdir a b
        count=0
        long=$(awk 'BEGIN { for (i = 0; i < 300; i++) printf "x"; }')
        {   # every kind of line end, headings, index terms, both markers, a marker cut off
            printf 'Title\r\n%%~contents\r\n%%%%1 One\r\n%%%%1.2 Two %%!alpha!%% x\n'
            printf 'lf only\ncr only\rcr lf\r\nlf cr\n\r%%!beta!%% and %%!Gamma!%%\r\n'
            printf '%%%%1.2.3 Three\r\nsee %%!open only\r\nclose only!%%\r\n'
            printf '%s%%!cut!%%\r\n%s\n%s\r%s\r\n' "$long" "$long" "$long" "$long"
            printf 'tab\tand form\f feed %%!%%!nested!%%!%%\r\n~index inside\r\n%%~INDEX\r\n'
            printf 'after the index\r\nno line end at the end'
        } > shapes.txr
        printf 'before\r\n%%!z!%%\r\nhalf\032line\r\nafter the end\r\n' > ctrlz.txr
        printf '\032' > only-ctrlz.txr
        : > empty.txr
        awk 'BEGIN {  # pages past 10000 in the index, many terms per page
            for (i = 1; i <= 30000; i++) printf "%%%%%d.%d h\n%%!t%d!%% %%!T%d!%%\n", i % 9, i % 4, i % 13, i % 5
            printf "%%~INDEX\n" }' > pages.txr
        # lines across the windows of the reader (8 MB is a multiple of their size), one window
        # ending between CR and LF, more windows than its buffers
        awk 'BEGIN { n = 0
            while (n < 8388608 - 600) { s = sprintf("%%!w%d!%% body text of line %d\r\n", n % 50, n); printf "%s", s; n += length(s) }
            while (n < 8388607) { printf "y"; n++ }
            printf "\r\n"
            for (i = 0; i < 200000; i++) printf "%%%%%d line\r\n", i % 7
            printf "%%~INDEX\r\n%%~CONTENTS\r\n" }' > windows.txr
        for doc in shapes ctrlz only-ctrlz empty pages windows; do
            titled=/T=%~INDEX  # the index in every page header: small documents only
            [ "$doc" = shapes ] || [ "$doc" = ctrlz ] || titled=/T=Title
            for options in "" "/L=1" "/L=0" "/L=-5" "/O" "$titled" "/C=1 /I=0" "/C=4" "/I=61" "/W=10 /S=0" "/L=7 /O /T=Long_title_$long"; do
                # shellcheck disable=SC2086
                (cd a && "$texor" "../$doc.txr" out.doc $options > log 2>&1 || echo "exit $?" >> log)
                # shellcheck disable=SC2086
                (cd b && "$other" "../$doc.txr" out.doc $options > log 2>&1 || echo "exit $?" >> log)
                if ! cmp -s a/out.doc b/out.doc || ! cmp -s a/log b/log; then
                    echo "the two texor builds differ on $doc.txr $options" >&2
                    cmp a/out.doc b/out.doc >&2 || :
                    diff a/log b/log | head -5 >&2 || :
                    exit 1
                fi
                count=$((count + 1))
                rm -f a/out.doc b/out.doc
            done
        done
        for doc in shapes windows; do  # read from a pipe, not in windows
            (cd a && cat "../$doc.txr" | "$texor" /dev/stdin out.doc > log 2>&1 || echo "exit $?" >> log)
            (cd b && cat "../$doc.txr" | "$other" /dev/stdin out.doc > log 2>&1 || echo "exit $?" >> log)
            cmp -s a/out.doc b/out.doc && cmp -s a/log b/log ||
                { echo "the two texor builds differ on $doc.txr from a pipe" >&2; exit 1; }
            count=$((count + 1))
        done
        echo "varied documents: the same output and console text in $count runs"
    )
}
[ -z "$other" ] || same_on_varied

bytes=$(wc -c < source.txr)
mb=$(awk -v b="$bytes" 'BEGIN { printf "%.1f", b / 1048576 }')
cat source.txr > /dev/null  # warm the page cache for both measurements

now() { date +%s.%N; }
seconds() {  # wall time of "$@" in seconds
    start=$(now)
    "$@"
    end=$(now)
    awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f", e - s }'
}
shorter() { awk -v a="$1" -v b="$2" 'BEGIN { print (a == "" || b < a) ? b : a }'; }
# Progress goes into a pipe, as in a build log.
run_texor() { "$1" source.txr out.doc | cat > /dev/null; }
run_copy() { cp source.txr tmp.txr && cp tmp.txr copy.doc; }
run_floor() { "$floor" source.txr floor.doc > /dev/null; }
check() {
    [ -s out.doc ] && [ ! -e 'texor.$$$' ] || { echo "texor did not produce its output" >&2; exit 1; }
}

# Turn about, seven times each; the shortest time of each counts, so that other load on
# the machine disturbs all alike and as little as possible. Each run writes new files, as
# the first run would; the old ones go outside the timing.
t_texor=""
t_other=""
t_copy=""
t_floor=""
for _ in 1 2 3 4 5 6 7; do
    t_texor=$(shorter "$t_texor" "$(seconds run_texor "$texor")")
    check
    mv out.doc texor.doc
    if [ -n "$other" ]; then
        t_other=$(shorter "$t_other" "$(seconds run_texor "$other")")
        check
        cmp -s out.doc texor.doc || { echo "the two texor builds write different bytes" >&2; exit 1; }
        rm -f out.doc
    fi
    rm -f texor.doc
    t_copy=$(shorter "$t_copy" "$(seconds run_copy)")
    rm -f tmp.txr copy.doc
    if [ -n "$floor" ]; then
        t_floor=$(shorter "$t_floor" "$(seconds run_floor)")
        cmp -s floor.doc source.txr || { echo "texor_floor did not copy the source" >&2; exit 1; }
        rm -f floor.doc
    fi
done
awk -v mb="$mb" -v tt="$t_texor" -v to="$t_other" -v tc="$t_copy" -v tf="$t_floor" -v b="$build" -v o="${2:-}" 'BEGIN {
    printf "document: %s MB, progress into a pipe, best of 7 runs each\n", mb
    printf "texor (%s): %8.1f MB/s  (%.3f s)\n", b, mb / tt, tt
    if (to != "") printf "texor (%s): %8.1f MB/s  (%.3f s)\n", o, mb / to, to
    printf "cp twice:        %8.1f MB/s  (%.3f s, cp source -> tmp -> out)\n", mb / tc, tc
    if (tf != "") printf "floor of 2 passes: %6.1f MB/s  (%.3f s, read every byte twice, write, copy: %.2fx cp twice)\n", mb / tf, tf, tf / tc
    printf "ratio texor (%s) / cp twice: %.2fx (goal: at most 1.3x)\n", b, tt / tc
    if (to != "") printf "ratio texor (%s) / cp twice: %.2fx\n", o, to / tc
    if (tf != "") printf "ratio texor (%s) / floor: %.2fx\n", b, tt / tf
}'
