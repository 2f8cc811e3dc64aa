#!/bin/bash
# vorn as an editor: two files from the command line in windows 1 and 2 (the second in
# front), editing, Replace all, Find, Save all, a new untitled window, and Alt+X with its
# save question answered through the Save as dialog.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start editorwin 80 25 "printf 'mov ax,1\r\nadd ax,ax\r\n' >a.asm; printf 'b text\r\n' >b.asm; exec '$vorn' a.asm b.asm"
work=$E2E_WORK
e2e_wait_row 1 "$work/b.asm"
# The number stands in the top frame line, next to the zoom icon (the path may hold digits).
e2e_row_has_text 1 "═2═[↕]" || e2e_fail "window 2 is not numbered"
e2e_has_text 'b text' || e2e_fail "b.asm is not shown"

# Alt+1: window 1 comes to the front.
e2e_send M-1
e2e_wait_row 1 "$work/a.asm"
e2e_wait_for 'add ax,ax'

# Replace ax by bx everywhere, without prompts: text, Tab, new text, Tab to the boxes,
# P (prompt off) and R (replace all on), Enter.
e2e_send C-q a
e2e_wait_for 'Text to find'
e2e_send -l ax
e2e_send Tab
e2e_send -l bx
e2e_send Tab
e2e_send p r Enter
e2e_wait_for 'add bx,bx'
e2e_has_text 'mov bx,1' || e2e_fail "the first ax was not replaced"
# The indicator shows the modified mark (☼) and the cursor after the last replacement.
e2e_wait_row 23 '☼' 5

# Find "add" from the top: the cursor lands after it, on line 2, column 4.
e2e_send C-q r
e2e_send C-q f
e2e_wait_for 'Text to find'
e2e_send -l add
e2e_send Enter
e2e_wait_row 23 ' 2:4 '

# File|Save all writes a.asm; b.asm is untouched.
e2e_send M-f
e2e_wait_for 'Save all'
e2e_send l
e2e_wait_gone '☼'
e2e_expect_eq "a.asm after Save all" "$(printf 'mov bx,1\r\nadd bx,bx\r\n' | od -c)" "$(od -c <"$work/a.asm")"
[ -f "$work/a.BAK" ] || e2e_fail "no backup a.BAK"
e2e_expect_eq "a.BAK" "$(printf 'mov ax,1\r\nadd ax,ax\r\n' | od -c)" "$(od -c <"$work/a.BAK")"

# File|New: an untitled window 3; type into it and quit.
e2e_send M-f
e2e_wait_for 'Save all'
e2e_send n
e2e_wait_row 1 'Untitled'
e2e_row_has_text 1 "═3═[↕]" || e2e_fail "the new window is not number 3"
e2e_send -l 'draft'
e2e_send M-x
e2e_wait_for 'Save untitled file?'
e2e_send y
e2e_wait_for 'Save file as'
e2e_send -l 'draft.asm'
e2e_send Enter
e2e_wait_pane '#{pane_dead}' 1
e2e_expect_eq "draft.asm" "draft" "$(cat "$work/draft.asm")"
e2e_expect_eq "b.asm unchanged" "$(printf 'b text\r\n' | od -c)" "$(od -c <"$work/b.asm")"
e2e_pass
