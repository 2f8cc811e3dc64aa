#!/bin/sh
# The manual pages pass mandoc's lint without a warning, render, and hold the sections and
# the names (files, environment) a reader looks for.
#   man_pages.sh DOCS_MAN_FOLDER
set -uf
dir=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# page|words it must name
while IFS='|' read -r page words; do
    file="$dir/$page"
    [ -f "$file" ] || { fail "$page is missing"; continue; }
    lint=$(mandoc -T lint -W warning "$file" 2>&1)
    [ $? -eq 0 ] && [ -z "$lint" ] || fail "$page: $lint"
    text=$(mandoc -T ascii "$file" | sed "s/.\x08//g") || fail "$page does not render"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
        printf '%s\n' "$text" | grep -qx "$section" || fail "$page has no $section section"
    done
    for word in $words; do
        printf '%s\n' "$text" | grep -qF -- "$word" || fail "$page does not name $word"
    done
done <<'TABLE'
vorn.1|vorn.cfg vorn.pal .prd NAME.BAK NAME.recovered VORN_ESCDELAY NO_COLOR SHELL TERM --help --version
texor.1|texor.$$$ %~CONTENTS %~INDEX /L /T /W /S /I /C /O --version
valtor.1|0801h --help --version
intro.6|bump2.bmp share/vorn/bump2.bmp --snapshot --version
TABLE

[ "$failures" -eq 0 ] || exit 1
echo "manual pages: all good"
