#!/bin/bash
# A project made as a user makes one: Project|New, two files added in the add dialog,
# the project window, Esc and Ctrl+F4, a primary file, Alt+X; the file on disk holds
# the two members, and after a restart the project, its members and its primary file
# come back.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start project 80 25 "env PS1='e2e\$ ' bash --norc --noprofile"
e2e_wait_for 'e2e$'
work=$E2E_WORK
printf 'start:\r\n' >"$work/main.asm"
printf 'util:\r\n' >"$work/util.asm"
# The list shows the end of a name that is wider than the window.
listed() {
    local name=$1
    [ ${#name} -gt 70 ] && name=${name: -70}
    printf '%s' "$name"
}
# Waits for the project window with both members listed, main.asm first.
overview_lists_both() {
    e2e_wait_row 1 'Project overview (game)'
    e2e_wait_row 2 "$(listed "$work/main.asm")"
    e2e_wait_row 3 "$(listed "$work/util.asm")"
}

# Types a name into the focused name line of a file dialog and presses Enter.
answer() {
    e2e_send C-y
    e2e_send -l "$1"
    e2e_send Enter
}

e2e_shell_vorn "$vorn"
e2e_send M-p
e2e_wait_for 'Primary file'
e2e_send n
e2e_wait_for 'New project'
answer game.prd
# A new project opens the add dialog at once; it comes back after each file.
e2e_wait_for 'Add to project'
answer util.asm
e2e_wait_for 'Add to project'
answer main.asm
e2e_wait_for 'Add to project'
e2e_send Escape
e2e_wait_gone 'Add to project'
overview_lists_both

# Esc closes the window; Ctrl+F4 (Project|View) shows it again with the same list.
e2e_send Escape
e2e_wait_gone 'Project overview'
e2e_send C-F4
overview_lists_both

# The primary file, shown in the Project menu.
e2e_send M-p
e2e_wait_for 'Clear primary file'
e2e_send p
e2e_wait_for 'Primary file'
answer main.asm
e2e_wait_gone 'Name'
e2e_send M-p
e2e_wait_for 'Primary file main.asm'
e2e_send Escape
e2e_wait_gone 'Clear primary file'
e2e_shell_vorn_quit

# Header 1803 bytes, no window records (only the project window was open), two members.
prd="$work/game.prd"
e2e_expect_eq "size of game.prd" $((1803 + 2 * 129)) "$(stat -c %s "$prd")"
field() { dd if="$prd" bs=1 skip="$1" count="$2" 2>/dev/null; }
byte() { od -An -tu1 -j "$1" -N 1 "$prd" | tr -d ' '; }
e2e_expect_eq "signature" "VORN Project File" "$(field 1 17)"
e2e_expect_eq "windows" 0 "$(byte 19)"
e2e_expect_eq "members" 2 "$(byte 21)"
e2e_expect_eq "first member" "$work/main.asm" "$(field 1804 "$(byte 1803)")"
e2e_expect_eq "second member" "$work/util.asm" "$(field $((1804 + 129)) "$(byte $((1803 + 129)))")"
e2e_expect_eq "primary file" "$work/main.asm" "$(field 1548 "$(byte 1547)")"

# The next start reopens the project: members and primary file are back.
e2e_shell_vorn "$vorn"
e2e_send M-p
e2e_wait_for 'Primary file main.asm'
e2e_send Escape
e2e_wait_gone 'Clear primary file'
e2e_send C-F4
overview_lists_both
e2e_shell_vorn_quit
if e2e_has_text 'Sanitizer'; then e2e_fail "a sanitizer reported an error"; fi
e2e_pass
