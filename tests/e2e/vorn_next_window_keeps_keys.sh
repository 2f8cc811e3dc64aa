#!/bin/bash
# F6 and Shift+F6 away from a window with unsaved changes: the windows change places at
# once, the save question is not asked (it belongs to closing), and the keys typed next go
# into the window that came to the front; nothing is written to disk.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start nextwin 80 25 "printf 'one\r\n' >a.asm; printf 'two\r\n' >b.asm; exec '$vorn' a.asm b.asm"
work=$E2E_WORK
e2e_wait_row 1 "$work/b.asm"

# Change b.asm, then F6: a.asm comes to the front, and Y is typed into it.
e2e_send -l X
e2e_wait_row 2 'Xtwo'
e2e_send F6
e2e_wait_row 1 "$work/a.asm" 5
e2e_send -l Y
e2e_wait_row 2 'Yone' 5
e2e_lacks_text 'has been modified' || e2e_fail "switching windows asked the save question"

# Shift+F6 back to the changed b.asm, and on again with F6: still no question.
e2e_send S-F6
e2e_wait_row 1 "$work/b.asm" 5
e2e_send -l Z
e2e_wait_row 2 'XZtwo' 5
e2e_send F6
e2e_wait_row 1 "$work/a.asm" 5
e2e_send -l W
e2e_wait_row 2 'YWone' 5

# Neither file was saved behind the user's back.
e2e_expect_eq "a.asm on disk" "one" "$(tr -d '\r' <"$work/a.asm")"
e2e_expect_eq "b.asm on disk" "two" "$(tr -d '\r' <"$work/b.asm")"
[ -e "$work/a.BAK" ] && e2e_fail "a.asm was saved (a.BAK exists)"
[ -e "$work/b.BAK" ] && e2e_fail "b.asm was saved (b.BAK exists)"
e2e_pass
