#!/bin/bash
# "vorn /?" (also -? and a first parameter "?") prints the banner (one line of an
# 80-column screen) and the syntax line, ends with exit code 0 and leaves the terminal
# alone: no escape sequence is written and the terminal settings stay as they were.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

syntax='Syntax: VORN [file1] [[file2] ...]'
for args in '/?' '-?' '?' '-x /?' 'a.asm -?'; do
    # shellcheck disable=SC2086
    out=$("$vorn" $args </dev/null 2>&1)
    rc=$?
    e2e_expect_eq "exit code of vorn $args" 0 "$rc"
    e2e_expect_eq "lines of vorn $args" 2 "$(printf '%s\n' "$out" | wc -l)"
    first=$(printf '%s\n' "$out" | sed -n 1p)
    case $first in
        "Vornex Version 0.2.0"*) ;;
        *) e2e_fail "vorn $args: banner line is [$first]" ;;
    esac
    e2e_expect_eq "syntax line of vorn $args" "$syntax" "$(printf '%s\n' "$out" | sed -n 2p)"
    if printf '%s' "$out" | grep -q $'\033'; then
        e2e_fail "vorn $args wrote an escape sequence"
    fi
done

# On a real terminal: what was on the screen stays, the settings do not change.
e2e_start syntax 80 25 "env PS1='e2e\$ ' bash --norc --noprofile"
e2e_wait_for 'e2e$'
e2e_send -l "echo marker-before; stty -g >stty.before; '$vorn' /?; echo rc=\$?; stty -g >stty.after; cmp -s stty.before stty.after && echo stty-same"
e2e_send Enter
e2e_wait_for 'stty-same'
e2e_wait_for 'rc=0'
e2e_wait_for 'marker-before'
e2e_wait_for "$syntax"
# The banner is one line of the 80-column screen: the syntax line comes right after it.
banner_row=$(e2e_find_row "Vornex Version")
e2e_expect_eq "row of the syntax line" "$((banner_row + 1))" "$(e2e_find_row "$syntax")"
e2e_expect_eq "alternate screen" 0 "$(e2e_pane '#{alternate_on}')"
e2e_pass
