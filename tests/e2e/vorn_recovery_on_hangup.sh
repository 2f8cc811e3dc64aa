#!/bin/bash
# The terminal goes away (SIGHUP) while texts are modified: vorn writes each to a
# recovery file beside its file, never over an existing one, and ends.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start recovery 80 25 "printf 'org 100h\r\n' >prog.asm; echo old >prog.asm.recovered; exec '$vorn' prog.asm"
work=$E2E_WORK
e2e_wait_row 1 "$work/prog.asm"
e2e_send -l '; edited'
e2e_wait_for '; editedorg 100h'
# A second, untitled text.
e2e_send M-f
e2e_wait_for 'Save all'
e2e_send n
e2e_wait_row 1 'Untitled'
e2e_send -l 'untitled draft'
e2e_wait_for 'untitled draft'

kill -HUP "$(e2e_pane '#{pane_pid}')"
e2e_wait_pane '#{pane_dead}' 1
e2e_expect_eq "the file itself" "$(printf 'org 100h\r\n' | od -c)" "$(od -c <"$work/prog.asm")"
e2e_expect_eq "the older recovery file" "old" "$(cat "$work/prog.asm.recovered")"
e2e_expect_eq "the recovery file" "$(printf '; editedorg 100h\r\n' | od -c)" "$(od -c <"$work/prog.asm.recovered-2")"
e2e_expect_eq "the untitled text" "untitled draft" "$(cat "$work/untitled.recovered")"
e2e_pass
