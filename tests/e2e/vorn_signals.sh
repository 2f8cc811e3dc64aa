#!/bin/bash
# Every signal whose default is to end a program ends vorn as SIGTERM does: each modified
# text goes to its recovery file and the terminal is given back (no alternate screen, no
# mouse tracking, no keypad mode, automatic margins on and the whole screen scrolling
# again: the window's scroll bar is drawn with the margins off, and the rows of a scroll
# kept as the scroll region, on a terminal whose entry can switch them).  A save past the file
# size limit (SIGXFSZ ignored) is a write error that vorn reports and survives.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

for sig in USR1 USR2 ALRM VTALRM PROF XCPU; do
    e2e_start "signal-$sig" 80 25 \
        "printf 'org 100h\n' >prog.asm; seq 1 40 >>prog.asm; TERM=xterm-256color exec '$vorn' prog.asm"
    work=$E2E_WORK
    e2e_wait_row 1 "$work/prog.asm"
    e2e_send -l "; $sig"
    e2e_wait_for "; ${sig}org 100h"
    for i in $(seq 1 30); do e2e_send Down; done
    e2e_wait_for " 31:"
    e2e_expect_eq "SIG$sig: margins while vorn runs" 0 "$(e2e_pane '#{wrap_flag}')"
    [ "$(e2e_pane '#{scroll_region_lower}')" != 24 ] ||
        e2e_fail "SIG$sig: no scroll region while vorn runs"
    kill -"$sig" "$(e2e_pane '#{pane_pid}')"
    e2e_wait_pane '#{pane_dead}' 1
    for flag in alternate_on mouse_any_flag mouse_button_flag mouse_sgr_flag keypad_flag \
        keypad_cursor_flag; do
        e2e_expect_eq "SIG$sig: $flag" 0 "$(e2e_pane "#{$flag}")"
    done
    e2e_expect_eq "SIG$sig: automatic margins" 1 "$(e2e_pane '#{wrap_flag}')"
    e2e_expect_eq "SIG$sig: scroll region" "0 24" \
        "$(e2e_pane '#{scroll_region_upper} #{scroll_region_lower}')"
    [ -f "$work/prog.asm.recovered" ] || e2e_fail "SIG$sig: no recovery file"
    e2e_expect_eq "SIG$sig: the recovery file" "; ${sig}org 100h" \
        "$(tr -d '\r' <"$work/prog.asm.recovered" | head -n 1)"
    e2e_cleanup
done

# A file of 40,000 bytes, saved under a limit of 20 blocks (10 KiB in sh's units).
e2e_start file-limit 80 25 "awk 'BEGIN { for (i = 0; i < 1000; i++) printf \"; line %5d of the text\\r\\n\", i }' >big.asm; ulimit -f 20; exec '$vorn' big.asm"
e2e_wait_for '; line     0 of the text'
e2e_send -l 'x'
e2e_send F2
e2e_wait_for 'Error writing file' 5
e2e_send Enter
e2e_wait_gone 'Error writing file'
e2e_expect_eq "vorn still runs" 0 "$(e2e_pane '#{pane_dead}')"
e2e_wait_for "x; line     0 of the text"
kill -KILL "$(e2e_pane '#{pane_pid}')"
e2e_pass
