#!/bin/bash
# Leaving vorn with Alt+X, and with File|Exit, gives the terminal back as it was: the
# normal screen with the banner and what was there before, the terminal settings
# unchanged, the cursor shown.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start exit 80 25 "env PS1='e2e\$ ' bash --norc --noprofile"
e2e_wait_for 'e2e$'

run_and_leave() {
    local how=$1
    shift
    e2e_send -l "clear; echo marker-$how; stty -g >stty.before; '$vorn'; echo rc=\$?; stty -g >stty.after; cmp -s stty.before stty.after && echo stty-same-$how"
    e2e_send Enter
    e2e_wait_pane '#{alternate_on}' 1
    e2e_wait_row 24 'Alt-X Exit'
    e2e_send "$@"
    e2e_wait_for "stty-same-$how"
    e2e_wait_for 'rc=0'
    e2e_expect_eq "alternate screen after $how" 0 "$(e2e_pane '#{alternate_on}')"
    e2e_expect_eq "cursor shown after $how" 1 "$(e2e_pane '#{cursor_flag}')"
    e2e_has_text "marker-$how" || e2e_fail "$how: the text before vorn is gone"
    e2e_has_text "Vornex Version 0.2.0" || e2e_fail "$how: the banner is not on the normal screen"
    # The banner comes right after the line typed before vorn started.
    local marker banner
    marker=$(e2e_find_row "marker-$how")
    banner=$(e2e_find_row "Vornex Version")
    e2e_expect_eq "banner row after $how" $((marker + 1)) "$banner"
    if e2e_has_text 'Sanitizer'; then e2e_fail "$how: a sanitizer reported an error"; fi
}

run_and_leave alt-x M-x
run_and_leave file-exit M-f x
e2e_pass
