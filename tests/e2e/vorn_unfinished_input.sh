#!/bin/bash
# Input that never ends must not take the keyboard: a mouse press whose release never
# comes (in the editor's drag loop, and at a column far past the screen) is ended by the
# next key, and a bracketed paste whose end marker never comes ends after a second of
# silence with what came pasted.  Alt+X still ends vorn.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start unfinished 80 25 "printf 'org 100h\r\n' >a.asm; exec '$vorn' a.asm"
e2e_wait_row 1 "$E2E_WORK/a.asm"

# A press in the text, no release: typing goes on at once.
e2e_send -l $'\e[<0;10;5M'
e2e_send -l 'typed'
e2e_wait_for 'typed' 5

# A press far past the right edge (the drag would scroll without end), no release.
e2e_send -l $'\e[<0;9999;5M'
e2e_send End
e2e_send -l ' more'
e2e_wait_for 'typed more' 5

# A paste whose end marker is lost: after a second without bytes the text is in, and
# the keys after it are keys again.
e2e_send -l $'\e[200~pasted'
sleep 1.3
e2e_send -l '!'
e2e_wait_for 'pasted!' 5

e2e_send M-x
e2e_wait_for 'Save?' 5
e2e_send n
e2e_wait_pane '#{pane_dead}' 1 5
e2e_pass
