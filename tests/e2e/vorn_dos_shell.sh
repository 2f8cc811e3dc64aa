#!/bin/bash
# File|DOS shell leaves the IDE's screen for a shell on the normal screen; "exit" in the
# shell brings the IDE back, completely redrawn.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start dosshell 80 25 "env PS1='e2e\$ ' bash --norc --noprofile"
e2e_wait_for 'e2e$'
# The shell vorn starts is $SHELL; sh takes its prompt from PS1.
e2e_send -l "clear; PS1='dos\$ ' SHELL=/bin/sh '$vorn'"
e2e_send Enter
e2e_wait_pane '#{alternate_on}' 1
e2e_wait_row 24 'Alt-X Exit'
ide_before=$(e2e_screen)

e2e_send M-f d
e2e_wait_pane '#{alternate_on}' 0
e2e_wait_for 'dos$'
e2e_send -l 'echo inside-$((6 * 7))'
e2e_send Enter
e2e_wait_for 'inside-42'
e2e_send -l 'exit'
e2e_send Enter

e2e_wait_pane '#{alternate_on}' 1
e2e_wait_row 24 'Alt-X Exit'
e2e_wait_row 0 'File'
# Every row is back as it was, nothing of the shell shows through.
e2e_poll 5 "the IDE screen as before the shell" eval '[ "$(e2e_screen)" = "$ide_before" ]'

e2e_send M-x
e2e_wait_for 'e2e$'
e2e_expect_eq "alternate screen after exit" 0 "$(e2e_pane '#{alternate_on}')"
# The shell's output stays on the normal screen, as the user screen.
e2e_has_text 'inside-42' || e2e_fail "the shell's output is not on the normal screen"
e2e_pass
