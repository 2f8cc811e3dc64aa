#!/bin/bash
# A program run from vorn that ends with the terminal in odd modes (insert mode, origin
# mode, a scroll region, the line-drawing character set, automatic margins off, as a
# crashed full-screen tool may leave it): vorn's screen comes back whole, at its place, in plain characters.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

# Once under tmux's own entry, once under one that lets vorn switch the margins itself.
n=0
for term in "" "TERM=xterm-256color "; do
    n=$((n + 1))
    e2e_start "leftmodes$n" 80 25 "printf 'nop\r\n' >odd.asm; touch -d 2020-01-01 odd.asm; printf '#!/bin/sh\nprintf \"odd modes\\\\n\\\\033[4h\\\\033(0\\\\033[?6h\\\\033[5;10r\\\\033[?7l\"\n' >odd; chmod +x odd; ${term}exec '$vorn' odd.asm"
    work=$E2E_WORK
    e2e_wait_row 1 "$work/odd.asm"
    e2e_send C-F9
    e2e_wait_for 'Strike any key...'
    e2e_has_text 'odd modes' || e2e_fail "the program did not run"
    e2e_send Space
    e2e_wait_row 24 'Alt-X Exit'
    e2e_wait_row 0 'File  Edit  Search  Run'
    e2e_wait_row 1 "$work/odd.asm"
    e2e_wait_row 2 'nop'
    e2e_expect_eq "insert and origin mode" "0 0" "$(e2e_pane '#{insert_flag} #{origin_flag}')"
    e2e_expect_eq "scroll region" "0 24" "$(e2e_pane '#{scroll_region_upper} #{scroll_region_lower}')"
    # tmux's own entry cannot switch automatic margins: vorn draws with them on.
    [ -n "$term" ] || e2e_expect_eq "automatic margins" 1 "$(e2e_pane '#{wrap_flag}')"
    # Typing overwrites nothing beside it: the rest of the line stays where it was.
    e2e_send -l 'x'
    e2e_wait_row 2 'xnop'
    e2e_send M-x
    e2e_wait_for 'Save?'
    e2e_send n
    e2e_wait_pane '#{pane_dead}' 1
    e2e_cleanup
done
e2e_pass
