#!/bin/bash
# The terminal's own paste (tmux paste-buffer -p, a bracketed paste) of indented lines
# into a file window with auto indent on: the file holds exactly the pasted text, with
# CR LF line breaks, tabs as tabs and UTF-8 as code page 437, no indentation added.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start paste 80 25 "printf '\tfirst\r\n' >p.asm; exec '$vorn' p.asm"
work=$E2E_WORK
e2e_wait_row 1 "$work/p.asm"
e2e_wait_for 'first'
e2e_send End

# tmux turns each LF of the buffer into a CR; the decoder makes any line break one.
e2e_tmux set-buffer -b clip -- $'\n    lda #1 ; café\n\tjsr out\n    rts'
e2e_tmux paste-buffer -p -b clip -t "$E2E_TARGET"
e2e_wait_for 'jsr out'
e2e_send F2

expected=$(printf '\tfirst\r\n    lda #1 ; caf\x82\r\n\tjsr out\r\n    rts\r\n' | od -An -c)
actual=""
for _ in $(seq 1 100); do
    actual=$(od -An -c "$work/p.asm")
    [ "$actual" = "$expected" ] && break
    sleep 0.05
done
e2e_expect_eq "bytes of p.asm after the paste and F2" "$expected" "$actual"

# In a dialog's input line a paste types up to its first line break.
e2e_send F3
e2e_wait_for 'Name'
e2e_tmux set-buffer -b name -- $'pasted.asm\nsecond line'
e2e_tmux paste-buffer -p -b name -t "$E2E_TARGET"
e2e_wait_for 'pasted.asm'
e2e_has_text 'second line' && e2e_fail "the input line took the text after the line break"
e2e_pass
