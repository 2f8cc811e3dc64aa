#!/bin/bash
# A program run from vorn that signals its whole process group as it ends ("kill 0", as
# scripts end their helpers) ends itself and its helpers, not vorn; one that reads the
# terminal still gets the keys typed; Ctrl+C still ends a program and what it started.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start toolgroup 80 25 "env PS1='e2e\$ ' HOME=\"\$PWD\" HISTFILE=/dev/null bash --norc --noprofile"
work=$E2E_WORK
printf 'nop\r\n' >"$work/grp.asm"
printf '#!/bin/bash\ntrap "kill 0" EXIT\nsleep 30 &\necho $! >helper.pid\nread -r line\necho "got $line"\n' >"$work/grp"
chmod +x "$work/grp"
touch -d '2020-01-01' "$work/grp.asm"
e2e_wait_for 'e2e$'
e2e_send -l "'$vorn' grp.asm"
e2e_send Enter
e2e_wait_row 1 "$work/grp.asm"

e2e_send C-F9
e2e_poll 10 "the helper to start" test -s "$work/helper.pid"
e2e_send -l 'typed'
e2e_send Enter
e2e_wait_for 'got typed'
e2e_wait_for 'Strike any key...'
e2e_poll 10 "the helper to end" eval '! kill -0 "$(cat "$work/helper.pid")" 2>/dev/null'
e2e_send Space
e2e_wait_row 1 "$work/grp.asm"

# A program that waits in a helper of its own: Ctrl+C ends both.
printf '#!/bin/sh\necho started\nsleep 30 | cat\necho woke\n' >"$work/grp"
e2e_send C-F9
e2e_wait_for 'started'
e2e_send C-c
e2e_wait_for 'Strike any key...'
e2e_lacks_text 'woke' || e2e_fail "the program was not ended by Ctrl+C"
e2e_send Space
e2e_wait_row 1 "$work/grp.asm"
e2e_send M-x
e2e_wait_for 'e2e$'
e2e_pass
