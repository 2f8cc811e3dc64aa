#!/bin/bash
# The terminal goes away while vorn ignores SIGHUP (started under nohup or `trap '' HUP`):
# no signal ends it, but its input has ended.  vorn still writes the modified text to its
# recovery file and ends, instead of waiting for ever on a terminal that is gone.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

e2e_start hungup 80 25 "printf 'org 100h\r\n' >prog.asm; trap '' HUP; echo \$\$ >vorn.pid; exec '$vorn' prog.asm"
work=$E2E_WORK
e2e_wait_row 1 "$work/prog.asm"
e2e_send -l '; edited'
e2e_wait_for '; editedorg 100h'
pid=$(cat "$work/vorn.pid")
# Every program of the pane ends or is killed along with it; keep vorn's directory.
e2e_on_exit "kill -KILL $pid 2>/dev/null"
e2e_tmux kill-server
E2E_SOCKET=""

deadline=$(($(date +%s) + 10))
while kill -0 "$pid" 2>/dev/null; do
    [ "$(date +%s)" -lt "$deadline" ] || e2e_fail "vorn still runs after its terminal went away"
    sleep 0.05
done
[ -f "$work/prog.asm.recovered" ] || e2e_fail "no recovery file: $(ls -A "$work")"
e2e_expect_eq "the recovery file" "$(printf '; editedorg 100h\r\n' | od -c)" \
    "$(od -c <"$work/prog.asm.recovered")"
e2e_expect_eq "the file itself" "$(printf 'org 100h\r\n' | od -c)" "$(od -c <"$work/prog.asm")"
e2e_pass
