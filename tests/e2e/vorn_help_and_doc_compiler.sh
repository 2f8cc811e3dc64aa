#!/bin/bash
# The Help menu and the document compiler in a real terminal: F1 opens vorn.doc from the
# help directory set in Options|Directories, Help|About shows the build stamp, and
# Ctrl+F7 on a small document writes the formatted file beside it.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}
help_dir=$(cd "$(dirname "$0")/../../docs/help" && pwd)

e2e_start help 80 25 "'$vorn'"
printf '~CONTENTS\r\n%%%%1 Start\r\nUse %%!vorn!%%.\r\n%%~INDEX\r\n' >"$E2E_WORK/manual.txt"
e2e_wait_for "Alt-X Exit"

# The help directory, in the third line of the Directories dialog.
e2e_send M-o
e2e_wait_for "Directories..."
e2e_send d
e2e_wait_for "Help directories"
e2e_send Tab Tab
e2e_send -l "$help_dir"
e2e_send Enter
e2e_wait_gone "Help directories"

e2e_send F1
e2e_wait_for "VORN - the assembler IDE of the vorn kit"
e2e_wait_for "help/vorn.doc"
e2e_send M-F3
e2e_wait_gone "VORN - the assembler IDE"

# About: the version and the stamp of this build, "Compiletime: Www,DD-Mmm-YYYY,HH:MM:SS".
e2e_send M-h
e2e_wait_for "About"
e2e_send a
e2e_wait_for "Vornex Version 0.2.0"
e2e_screen | grep -qE "Compiletime: (Mon|Tue|Wed|Thu|Fri|Sat|Sun),[0-3][0-9]-[A-Z][a-z]{2}-[0-9]{4},[0-2][0-9]:[0-5][0-9]:[0-5][0-9]" ||
    e2e_fail "no build stamp in the About box"
e2e_send Enter
e2e_wait_gone "Vornex Version 0.2.0"

# The document compiler on a small document.
e2e_send F3
e2e_wait_for "Open a file"
e2e_send -l "manual.txt"
e2e_send Enter
e2e_wait_for "%%1 Start"
e2e_send C-F7
e2e_wait_for "successfully."  # "NAME compiled" before it may wrap
[ -f "$E2E_WORK/manual.DOC" ] || e2e_fail "no manual.DOC"
grep -q "1 Start \.\.\." "$E2E_WORK/manual.DOC" || e2e_fail "manual.DOC has no contents"
[ ! -e "$E2E_WORK/texor.\$\$\$" ] || e2e_fail "texor.\$\$\$ left behind"
e2e_send Enter
e2e_wait_gone "successfully."


e2e_send M-x
e2e_wait_pane '#{alternate_on}' 0
e2e_pass
