#!/bin/bash
# A tool that cannot start is named on the normal screen.  Signals while a program runs
# from Ctrl+F9: Ctrl+C ends the program only, vorn goes on with "Strike any key...";
# SIGTERM to vorn still writes the recovery files and leaves the terminal in its
# ordinary modes.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

modes() { e2e_pane '#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{keypad_flag}'; }
child=""
stop_child() { [ -n "$child" ] && kill "$child" 2>/dev/null; e2e_cleanup; }

e2e_start toolsignals 80 25 "env PS1='e2e\$ ' HOME=\"\$PWD\" HISTFILE=/dev/null bash --norc --noprofile"
trap stop_child EXIT
work=$E2E_WORK
# The "program built from wait.asm": it says so and waits.
printf 'nop\r\n' >"$work/wait.asm"
printf '#!/bin/sh\necho $$ >wait.pid\necho waiting\nsleep 30\necho woke\n' >"$work/wait"
chmod +x "$work/wait"
touch -d '2020-01-01' "$work/wait.asm"
e2e_wait_for 'e2e$'
shell_modes=$(modes)
e2e_send -l "'$vorn' wait.asm"
e2e_send Enter
e2e_wait_row 1 "$work/wait.asm"

# No assembler is set: Alt+F9 says so in one line on the normal screen, then the prompt.
e2e_send M-F9
e2e_wait_for 'Strike any key...'
e2e_has_text 'vorn: no program to start: its path is empty' || e2e_fail "no line about the assembler"
e2e_send Space
e2e_wait_row 1 "$work/wait.asm"

e2e_send C-F9
e2e_wait_for 'waiting'
e2e_send C-c
e2e_wait_for 'Strike any key...'
e2e_lacks_text 'woke' || e2e_fail "the program was not ended by Ctrl+C"
e2e_send Space
e2e_wait_row 1 "$work/wait.asm"

# An untitled text with changes in window 2, then the program again from window 1.
e2e_send M-f
e2e_wait_for 'Save all'
e2e_send n
e2e_wait_row 1 'Untitled'
e2e_send -l 'draft'
e2e_wait_for 'draft'
e2e_send M-1
e2e_wait_row 1 "$work/wait.asm"
e2e_send C-F9
e2e_wait_for 'waiting'
child=$(cat "$work/wait.pid")
vorn_pid=$(ps -o pid= --ppid "$(e2e_pane '#{pane_pid}')" | tr -d ' ')
kill -TERM "$vorn_pid"
e2e_wait_for 'e2e$'
e2e_expect_eq "the untitled text" "draft" "$(cat "$work/untitled.recovered")"
e2e_expect_eq "modes after vorn ended" "$shell_modes" "$(modes)"
e2e_expect_eq "alternate screen" 0 "$(e2e_pane '#{alternate_on}')"
e2e_pass
