#!/bin/sh
# A lone --help answers with the program's usage, a lone --version with the kit's version;
# both on standard output with exit code 0.
#   help_and_version.sh VORN TEXOR VALTOR INTRO VERSION
set -u
vorn=$1 texor=$2 valtor=$3 intro=$4 version=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/cli-help.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# program, option, a line the answer must hold (fixed string), the number of lines
while IFS='|' read -r name option expected lines; do
    eval "program=\$$name"
    (cd "$work" && "$program" "$option" > out 2> err)
    rc=$?
    [ "$rc" -eq 0 ] || fail "$name $option: exit code $rc"
    [ -s "$work/err" ] && fail "$name $option wrote to standard error: $(cat "$work/err")"
    grep -qF -- "$expected" "$work/out" || fail "$name $option: no line [$expected] in: $(cat "$work/out")"
    count=$(wc -l < "$work/out")
    [ "$count" -eq "$lines" ] || fail "$name $option: $count lines, not $lines"
    # Nothing was opened or created under the option's name.
    [ -z "$(ls -A "$work" | grep -v '^out$' | grep -v '^err$')" ] || fail "$name $option left files: $(ls "$work")"
    rm -f "$work/out" "$work/err"
done <<TABLE
vorn|--version|Vornex Version $version  Assembler IDE|1
vorn|--help|  --version  print the banner line, then end|6
texor|--version|texor (vorn kit) $version|1
texor|--help|Syntax : TEXOR <InFile> <OutFile> [Option]|19
valtor|--version|valtor (vorn kit) $version|1
valtor|--help|VALTOR source.bin (or source.t64) dest.a65|10
intro|--version|intro (vorn kit) $version|1
intro|--help|intro --snapshot N FILE.ppm|4
TABLE

# vorn --help is what vorn /? prints, then the option lines.
"$vorn" /? > "$work/syntax"
"$vorn" --help | head -n 2 | cmp -s - "$work/syntax" || fail "vorn --help does not begin with what vorn /? prints"
# The words stay file names everywhere else: texor takes "--version" as its source.
out=$(cd "$work" && "$texor" --version out.doc)
[ "$out" = "Cannot open --version" ] || fail "texor --version out.doc printed [$out]"

[ "$failures" -eq 0 ] || exit 1
echo "help and version: all good"
