#!/bin/bash
# The DOS example of examples/hello: Ctrl+F9 assembles it with nasm -f bin and runs the
# .COM program in dosbox, with SDL's dummy video and audio drivers so no display is
# needed.  The program writes its greeting and its command tail into HELLODOS.TXT in its
# directory, which dosbox mounts as C:.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}
examples=$(cd "$(dirname "$0")/../../examples" && pwd)
command -v dosbox >/dev/null || e2e_fail "dosbox is not installed (scripts/bootstrap installs it)"

e2e_start dosprogram 80 25 "env PS1='e2e\$ ' HOME=\"\$PWD\" HISTFILE=/dev/null SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy bash --norc --noprofile"
cp -r "$examples/hello" "$examples/tools" "$E2E_WORK/"
e2e_wait_for 'e2e$'
e2e_send -l "cd hello && '$vorn'"
e2e_send Enter
e2e_wait_row 24 'Alt-X Exit'

e2e_send M-p o
e2e_wait_for 'Open project'
e2e_send -l 'hellodos.prd'
e2e_send Enter
e2e_wait_for 'Project overview (hellodos)'
e2e_send Escape
e2e_wait_gone 'Project overview (hellodos)'
e2e_send M-r p
e2e_wait_for 'Program parameters'
e2e_send -l 'one two'
e2e_send Enter
e2e_wait_gone 'Program parameters'

# No program yet: Run makes it first, then starts it in dosbox.
e2e_send C-F9
e2e_wait_pane '#{alternate_on}' 0
e2e_wait_for 'Strike any key...' 60
[ -f "$E2E_WORK/hello/hellodos.com" ] || e2e_fail "the program was not assembled"
e2e_expect_eq "what the DOS program wrote" \
    "$(printf 'Hello from vorn under DOS!\r\nArguments: one two\r\n' | od -c)" \
    "$(od -c < "$E2E_WORK/hello/HELLODOS.TXT")"
e2e_send Space
e2e_wait_pane '#{alternate_on}' 1
e2e_wait_row 24 'Alt-X Exit'
e2e_send M-x
e2e_wait_for 'e2e$'
e2e_pass
