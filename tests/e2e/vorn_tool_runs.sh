#!/bin/bash
# The example project of examples/hello with the real nasm and ld: Alt+F5 shows the
# terminal as it was before vorn, F9 assembles both members in order and links them,
# Ctrl+F9 runs the program on the normal screen with "Strike any key...", Alt+F5 shows
# its output again without the prompt, Run|Parameters passes two words; while a tool
# runs the terminal is in its ordinary modes, afterwards in vorn's again; F8 starts gdb
# on the program.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}
examples=$(cd "$(dirname "$0")/../../examples" && pwd)

mouse_click() {
    e2e_send -l $'\e[<0;'"$(($1 + 1));$(($2 + 1))M"
    e2e_send -l $'\e[<0;'"$(($1 + 1));$(($2 + 1))m"
}
# The modes a program asks the terminal for: mouse reporting, SGR mouse, keypad.
modes() { e2e_pane '#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}#{keypad_flag}'; }

e2e_start toolruns 80 25 "env PS1='e2e\$ ' HOME=\"\$PWD\" HISTFILE=/dev/null bash --norc --noprofile"
cp -r "$examples/hello" "$examples/tools" "$E2E_WORK/"
e2e_wait_for 'e2e$'
shell_modes=$(modes)
e2e_send -l "cd hello && echo before-vorn && '$vorn'"
e2e_send Enter
e2e_wait_pane '#{alternate_on}' 1
e2e_wait_row 24 'Alt-X Exit'
vorn_modes=$(modes)
[ "$vorn_modes" != "$shell_modes" ] || e2e_fail "vorn turned no mode on ($vorn_modes)"

# Right after start-up the user screen is the terminal as it was, banner included.
e2e_send M-F5
e2e_wait_pane '#{alternate_on}' 0
e2e_wait_for 'before-vorn'
e2e_has_text 'Vornex Version' || e2e_fail "the banner is not on the user screen"
e2e_send Space
e2e_wait_pane '#{alternate_on}' 1
e2e_wait_row 24 'Alt-X Exit'

# Project|Open the example; Esc closes the project window, the editor gets the focus.
e2e_send M-p o
e2e_wait_for 'Open project'
e2e_send -l 'hello.prd'
e2e_send Enter
e2e_wait_for 'Project overview (hello)'
e2e_send Escape
e2e_wait_gone 'Project overview (hello)'

# F9: both members assembled in list order, then linked, on the normal screen.
e2e_send F9
e2e_wait_pane '#{alternate_on}' 0
e2e_wait_for 'Strike any key...'
e2e_expect_eq "modes while the tools ran" "$shell_modes" "$(modes)"
asm_hello=$(e2e_find_row 'hello.obj hello.asm')
asm_print=$(e2e_find_row 'print.obj print.asm')
link=$(e2e_find_row 'ld ')
[ "$asm_hello" -ge 0 ] && [ "$asm_hello" -lt "$asm_print" ] && [ "$asm_print" -lt "$link" ] ||
    e2e_fail "not assembled and linked in order ($asm_hello, $asm_print, $link)"
[ -x "$E2E_WORK/hello/hello" ] || e2e_fail "no program was linked"
e2e_send Space
e2e_wait_pane '#{alternate_on}' 1
e2e_wait_row 24 'Alt-X Exit'
e2e_expect_eq "modes after the tools" "$vorn_modes" "$(modes)"

# Ctrl+F9: the program's output, then the prompt.
e2e_send C-F9
e2e_wait_pane '#{alternate_on}' 0
e2e_wait_for 'Strike any key...'
e2e_has_text 'Hello from vorn!' || e2e_fail "the program's output is missing"
e2e_send Space
e2e_wait_pane '#{alternate_on}' 1

# Alt+F5: the same output again, the prompt erased.
e2e_send M-F5
e2e_wait_pane '#{alternate_on}' 0
e2e_wait_for 'Hello from vorn!'
e2e_lacks_text 'Strike any key...' || e2e_fail "the user screen still shows the prompt"
e2e_send Space
e2e_wait_pane '#{alternate_on}' 1
e2e_wait_row 24 'Alt-X Exit'

# Run|Parameters: two words reach the program as two arguments.
e2e_send M-r p
e2e_wait_for 'Program parameters'
e2e_send -l 'alpha beta'
e2e_send Enter
e2e_wait_gone 'Program parameters'
e2e_send C-F9
e2e_wait_for 'Strike any key...'
args=$(e2e_find_row 'Arguments:')
[ "$args" -ge 0 ] || e2e_fail "no arguments shown"
e2e_expect_eq "first argument" alpha "$(e2e_row $((args + 1)))"
e2e_expect_eq "second argument" beta "$(e2e_row $((args + 2)))"
e2e_send Space
e2e_wait_pane '#{alternate_on}' 1
e2e_wait_row 24 'Alt-X Exit'

# F8: gdb on the program with the parameters; quitting gdb returns to vorn at once.
e2e_send F8
e2e_wait_for '(gdb)' 30
e2e_send -l 'run'
e2e_send Enter
e2e_wait_for 'exited normally' 30
e2e_has_text 'hello alpha beta' || e2e_fail "gdb did not get the program and its parameters"
e2e_send -l 'quit'
e2e_send Enter
e2e_wait_pane '#{alternate_on}' 1
e2e_wait_row 24 'Alt-X Exit'

# vorn's modes again: the mouse opens a menu, the keys close it and end vorn.
e2e_expect_eq "modes after the program" "$vorn_modes" "$(modes)"
mouse_click "$(e2e_find_col 0 Options)" 0
e2e_wait_for 'Assembler...'
e2e_send Escape
e2e_wait_gone 'Assembler...'
e2e_send M-x
e2e_wait_for 'e2e$'
e2e_expect_eq "modes after vorn" "$shell_modes" "$(modes)"
e2e_pass
