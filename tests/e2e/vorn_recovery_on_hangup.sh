#!/bin/bash
# The terminal goes away (SIGHUP) while texts are modified: vorn writes each to a
# recovery file beside its file, never over an existing one, falls back to the current
# directory when the file's directory is gone, says on the normal screen where each
# text went, and ends.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start recovery 140 25 "mkdir sub; printf 'b\nunix\n' >sub/b.asm; printf 'org 100h\r\n' >prog.asm; echo old >prog.asm.recovered; exec '$vorn' sub/b.asm prog.asm"
work=$E2E_WORK
e2e_wait_row 1 "$work/prog.asm"
e2e_send -l '; edited'
e2e_wait_for '; editedorg 100h'
# The file in sub/, whose directory is removed before the signal (a Unix file).
e2e_send M-1
e2e_wait_row 1 "$work/sub/b.asm"
e2e_send -l 'x'
e2e_wait_for 'xb'
# A second, untitled text.
e2e_send M-f
e2e_wait_for 'Save all'
e2e_send n
e2e_wait_row 1 'Untitled'
e2e_send -l 'untitled draft'
e2e_wait_for 'untitled draft'
rm -r "$work/sub"

kill -HUP "$(e2e_pane '#{pane_pid}')"
e2e_wait_pane '#{pane_dead}' 1
e2e_expect_eq "the file itself" "$(printf 'org 100h\r\n' | od -c)" "$(od -c <"$work/prog.asm")"
e2e_expect_eq "the older recovery file" "old" "$(cat "$work/prog.asm.recovered")"
e2e_expect_eq "the recovery file" "$(printf '; editedorg 100h\r\n' | od -c)" "$(od -c <"$work/prog.asm.recovered-2")"
e2e_expect_eq "the file whose directory went" "$(printf 'xb\nunix\n' | od -c)" "$(od -c <"$work/b.asm.recovered")"
e2e_expect_eq "the untitled text" "untitled draft" "$(cat "$work/untitled.recovered")"
# The normal screen names each place (the pane is wide enough for the longest line).
e2e_wait_for "vorn: $work/prog.asm was not saved; its text is in $work/prog.asm.recovered-2"
e2e_wait_for "vorn: $work/sub/b.asm was not saved; its text is in $work/b.asm.recovered"
e2e_wait_for "vorn: an untitled text was not saved; its text is in $work/untitled.recovered"
e2e_pass
