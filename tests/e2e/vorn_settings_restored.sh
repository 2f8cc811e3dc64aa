#!/bin/bash
# Settings survive a restart: a path typed into Options|Assembler comes back from
# "vorn.cfg", and a colour changed in Options|Color setup and saved with Save colors
# comes back from "vorn.pal".
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

work=$(mktemp -d "${TMPDIR:-/tmp}/s.XXX")  # short: the path is shown in an input line
e2e_on_exit "rm -rf '$work'"
tool="$work/Tools/tasm"
mkdir -p "$work/Tools" && : >"$tool"

e2e_start settings 80 25 "cd '$work' && env PS1='e2e\$ ' bash --norc --noprofile"
e2e_wait_for 'e2e$'


# --- the assembler path ---
e2e_shell_vorn "$vorn"
e2e_send M-o
e2e_wait_for 'Assembler...'
e2e_send a
e2e_wait_for 'Path to Assembler'
e2e_send -l "$tool"
e2e_send Enter
e2e_wait_gone 'Path to Assembler'
e2e_shell_vorn_quit
e2e_expect_eq "size of vorn.cfg" 1549 "$(stat -c %s "$work/vorn.cfg")"

e2e_shell_vorn "$vorn"
e2e_send M-o
e2e_wait_for 'Assembler...'
e2e_send a
e2e_wait_for 'Path to Assembler'
# The path keeps its letter case: no upper-case picture on path lines.
e2e_wait_for "$tool"
e2e_send Escape
e2e_wait_gone 'Path to Assembler'

# --- a colour ---
# The desktop (entry 1) is light cyan on blue: 1B.
e2e_expect_eq "desktop before" "fg=14 bg=4" "$(e2e_cell 5 5)"
e2e_send M-o
e2e_wait_for 'Color setup...'
e2e_send c
e2e_wait_for 'Foreground'
# "Desktop" is the first group; Tab, Tab to the foreground, Right: 0B -> 0C (light red).
e2e_send Tab Tab Right Enter
e2e_wait_gone 'Foreground'
e2e_expect_eq "desktop after the dialog" "fg=9 bg=4" "$(e2e_cell 5 5)"
e2e_send M-o
e2e_wait_for 'Save colors'
e2e_send s
e2e_wait_gone 'Save colors'
e2e_expect_eq "size of vorn.pal" 129 "$(stat -c %s "$work/vorn.pal")"
# Default colors changes the screen back, but not the file.
e2e_send M-o
e2e_wait_for 'Default colors'
e2e_send f
e2e_wait_gone 'Default colors'
e2e_expect_eq "desktop with default colours" "fg=14 bg=4" "$(e2e_cell 5 5)"
e2e_shell_vorn_quit

e2e_shell_vorn "$vorn"
e2e_expect_eq "desktop after restart" "fg=9 bg=4" "$(e2e_cell 5 5)"
e2e_shell_vorn_quit
if e2e_has_text 'Sanitizer'; then e2e_fail "a sanitizer reported an error"; fi
e2e_pass
