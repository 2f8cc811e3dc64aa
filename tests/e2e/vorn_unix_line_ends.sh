#!/bin/bash
# A file with LF line ends, as written on Linux: vorn shows it as lines with LF in the
# bottom frame, and an edit and F2 change only the edited line; the file keeps LF.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start unixends 80 25 "printf 'one\ntwo\nthree\n' >u.asm; exec '$vorn' u.asm"
work=$E2E_WORK
e2e_wait_row 1 "$work/u.asm"
e2e_row_has_text 2 '║one ' || e2e_fail "line 1 is not a line of its own"
e2e_row_has_text 3 '║two ' || e2e_fail "line 2 is not a line of its own"
e2e_row_has_text 23 ' 1:1 LF ' || e2e_fail "the frame does not say LF"

e2e_send Down End
e2e_send -l ' edited'
e2e_send Enter
e2e_send -l 'new'
e2e_wait_row 23 ' 3:4 LF '
e2e_send F2
e2e_wait_gone '☼'
e2e_expect_eq "u.asm" "$(printf 'one\ntwo edited\nnew\nthree\n' | od -c)" "$(od -c <"$work/u.asm")"
e2e_expect_eq "u.BAK" "$(printf 'one\ntwo\nthree\n' | od -c)" "$(od -c <"$work/u.BAK")"
e2e_send M-x
e2e_wait_pane '#{pane_dead}' 1
e2e_pass
