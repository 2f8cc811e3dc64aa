#!/bin/bash
# The mouse through a real terminal: SGR reports as tmux passes them on open a menu and
# choose an item, drag a dialog by its title, press a button; in the change-directory
# tree two quick clicks open a directory and two slow ones do not.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

# mouse_click COL ROW: press and release the left button at a 0-based cell.
mouse_click() {
    e2e_send -l $'\e[<0;'"$(($1 + 1));$(($2 + 1))M"
    e2e_send -l $'\e[<0;'"$(($1 + 1));$(($2 + 1))m"
}

e2e_start mouse 80 25 "'$vorn'"
mkdir -p "$E2E_WORK/sub/deeper"
e2e_wait_for "Alt-X Exit"

# Options on the menu bar, then its first item.
mouse_click "$(e2e_find_col 0 Options)" 0
e2e_wait_for "Assembler..."
row=$(e2e_find_row "Assembler...")
mouse_click "$(e2e_find_col "$row" Assembler...)" "$row"
e2e_wait_for "Assembler setup"

# Drag the dialog by its title 6 columns right and 2 rows down.
title_row=$(e2e_find_row "Assembler setup")
title_col=$(e2e_find_col "$title_row" "Assembler setup")
e2e_send -l $'\e[<0;'"$((title_col + 1));$((title_row + 1))M"
e2e_send -l $'\e[<32;'"$((title_col + 4));$((title_row + 2))M"
e2e_send -l $'\e[<32;'"$((title_col + 7));$((title_row + 3))M"
e2e_send -l $'\e[<0;'"$((title_col + 7));$((title_row + 3))m"
e2e_wait_row "$((title_row + 2))" "Assembler setup"
e2e_expect_eq "title column after the drag" "$((title_col + 6))" \
    "$(e2e_find_col "$((title_row + 2))" "Assembler setup")"
# Where it was, the desktop shows again.
e2e_expect_eq "the old title row" "" "$(e2e_row "$title_row" | tr -d '░')"

# Cancel closes it.
row=$(e2e_find_row "Cancel")
mouse_click "$(e2e_find_col "$row" Cancel)" "$row"
e2e_wait_gone "Assembler setup"

# File|Change dir...: the tree holds "sub" below the current directory.
mouse_click "$(e2e_find_col 0 File)" 0
e2e_wait_for "Change dir..."
row=$(e2e_find_row "Change dir...")
mouse_click "$(e2e_find_col "$row" "Change dir...")" "$row"
e2e_wait_for "Directory tree"
sub_row=$(e2e_find_row "└─sub")
[ "$sub_row" -ge 0 ] || e2e_fail "no row for sub in the tree"
sub_col=$(($(e2e_find_col "$sub_row" "└─sub") + 2))
# Two clicks 0.8 s apart: the first moves the focus, the second is no double click.
mouse_click "$sub_col" "$sub_row"
sleep 0.8
mouse_click "$sub_col" "$sub_row"
e2e_wait_for "/sub/"
sleep 0.3
e2e_lacks_text "deeper" || e2e_fail "two slow clicks opened the directory"
# Two quick clicks open it: its subdirectory shows in the tree.
mouse_click "$sub_col" "$sub_row"
mouse_click "$sub_col" "$sub_row"
e2e_wait_for "└─deeper"
e2e_send Escape
e2e_wait_gone "Directory tree"

e2e_send M-x
e2e_wait_pane '#{pane_dead}' 1
e2e_pass
