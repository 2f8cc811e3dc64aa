#!/bin/bash
# Terminals down to one column: vorn draws what fits and goes on.  A text typed at
# 80x25, File|New on a one-column terminal, and growing back: both windows are there,
# the zoomed one zoomed again.  Started at one column with a file, it shows the file
# once the terminal grows.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start tiny 80 25 "printf 'org 100h\r\n' >a.asm; exec '$vorn' a.asm"
e2e_wait_row 1 "$E2E_WORK/a.asm"
e2e_send -l '; typed '
e2e_send F5
e2e_wait_for '; typed org 100h'
zoomed=$(e2e_row 1)
for size in "1 25" "1 1" "2 2" "13 4"; do
    set -- $size
    e2e_resize "$1" "$2"
    e2e_wait_pane '#{pane_width}x#{pane_height}' "$1x$2"
    sleep 0.2
    e2e_expect_eq "vorn alive at $1x$2" 0 "$(e2e_pane '#{pane_dead}')"
done
e2e_resize 1 25
e2e_wait_pane '#{pane_width}x#{pane_height}' "1x25"
e2e_send M-f
e2e_send n
sleep 0.3
e2e_resize 80 25
e2e_wait_pane '#{pane_width}x#{pane_height}' "80x25"
e2e_expect_eq "vorn alive after File|New at one column" 0 "$(e2e_pane '#{pane_dead}')"
e2e_send -l 'new text'
e2e_wait_for 'new text'
# The new window is the current one; closing it shows the first window zoomed as it was.
e2e_send M-F3
e2e_wait_for 'Save untitled file?'
e2e_send n
e2e_wait_row 1 "$E2E_WORK/a.asm"
e2e_expect_eq "the zoomed window's title row" "$zoomed" "$(e2e_row 1)"
e2e_wait_for '; typed org 100h'
kill -KILL "$(e2e_pane '#{pane_pid}')"
e2e_cleanup

e2e_start tiny-start 1 25 "printf 'org 100h\r\n' >a.asm; exec '$vorn' a.asm"
sleep 0.5
e2e_expect_eq "vorn alive started at one column" 0 "$(e2e_pane '#{pane_dead}')"
e2e_resize 80 25
e2e_wait_for 'org 100h'
e2e_send M-x
e2e_wait_pane '#{pane_dead}' 1
e2e_pass
