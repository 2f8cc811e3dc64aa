#!/bin/bash
# The desktop follows the terminal's size: menu bar on the top row, status line on the
# bottom row, desktop in between, at every size the pane takes.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start resize 80 25 "'$vorn'"
e2e_wait_row 24 'Alt-X Exit'

check_size() {
    local cols=$1 rows=$2
    e2e_resize "$cols" "$rows"
    e2e_wait_pane '#{pane_width}x#{pane_height}' "${cols}x${rows}"
    e2e_wait_row $((rows - 1)) 'Alt-X Exit'
    e2e_wait_row 0 'File'
    # The last column of a middle row and the row above the status line are desktop.
    local desk_row=$((rows / 2)) last_col=$((cols - 1))
    e2e_expect_eq "desktop colour at ($last_col,$desk_row), ${cols}x${rows}" \
        "fg=14 bg=4" "$(e2e_cell "$desk_row" "$last_col")"
    e2e_expect_eq "desktop colour at (0,$((rows - 2))), ${cols}x${rows}" \
        "fg=14 bg=4" "$(e2e_cell $((rows - 2)) 0)"
    local line
    line=$(e2e_row "$desk_row")
    e2e_expect_eq "desktop row width, ${cols}x${rows}" "$cols" "${#line}"
}

check_size 100 30
check_size 60 18
check_size 80 25
e2e_send M-x
e2e_wait_pane '#{pane_dead}' 1
e2e_pass
