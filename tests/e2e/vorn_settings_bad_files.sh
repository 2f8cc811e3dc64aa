#!/bin/bash
# Damaged settings files: a "vorn.cfg" that is a directory, or whose header is valid but
# which is short or huge, is no error; one of 0 bytes or of random bytes shows the
# incompatible-file message and ends vorn with exit code 0 after OK, the terminal given
# back; a read-only one gives the write error at shutdown and vorn still ends; a short
# "vorn.pal" gives an error box and the default colours stay.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

work=$(mktemp -d)
chmod 755 "$work"
e2e_on_exit "rm -rf '$work'"

e2e_start settings-bad 80 25 "cd '$work' && env PS1='e2e\$ ' bash --norc --noprofile"
e2e_wait_for 'e2e$'

header() { printf '\027VORN Configuration File\011'; }

run_vorn() {
    e2e_send -l "clear; $1 '$vorn'; echo rc=\$?"
    e2e_send Enter
    e2e_wait_pane '#{alternate_on}' 1
}

# Starts normally: the desktop, no message, and Alt+X ends it with 0.  With a second
# argument, the write error is expected at shutdown (a directory cannot be written).
expect_normal_start() {
    local what=$1 writeError=${2:-}
    run_vorn ""
    e2e_wait_row 24 'Alt-X Exit'
    sleep 0.2
    if e2e_has_text 'config file'; then e2e_fail "$what: a message came up"; fi
    e2e_send M-x
    if [ -n "$writeError" ]; then
        e2e_wait_for 'Error writing config file'
        e2e_send Enter
    fi
    e2e_wait_for 'rc=0'
}

expect_incompatible() {
    local what=$1
    run_vorn ""
    e2e_wait_for 'Incompatible config file:'
    e2e_has_text 'vorn.cfg' || e2e_fail "$what: the message does not name vorn.cfg"
    e2e_send Enter
    e2e_wait_for 'rc=0'
    e2e_expect_eq "$what: alternate screen" 0 "$(e2e_pane '#{alternate_on}')"
}

rm -rf "$work/vorn.cfg"; mkdir "$work/vorn.cfg"
expect_normal_start "a directory" write-error
rmdir "$work/vorn.cfg"

: >"$work/vorn.cfg"
expect_incompatible "0 bytes"

header >"$work/vorn.cfg"
expect_normal_start "25 bytes"
e2e_expect_eq "size after 25 bytes" 1549 "$(stat -c %s "$work/vorn.cfg")"

{ header; head -c $((10 * 1024 * 1024)) /dev/zero; } >"$work/vorn.cfg"
expect_normal_start "10 MB"
e2e_expect_eq "size after 10 MB" 1549 "$(stat -c %s "$work/vorn.cfg")"

head -c 1549 /dev/urandom >"$work/vorn.cfg"
printf '\000' | dd of="$work/vorn.cfg" bs=1 count=1 conv=notrunc status=none
expect_incompatible "random bytes"

# Read-only: as an unprivileged user, since root may write anyway.
header >"$work/vorn.cfg"
chmod 444 "$work/vorn.cfg"
runner=""
if [ "$(id -u)" -eq 0 ]; then runner="setpriv --reuid=65534 --regid=65534 --clear-groups"; fi
run_vorn "$runner"
e2e_wait_row 24 'Alt-X Exit'
e2e_send M-x
e2e_wait_for 'Error writing config file'
e2e_send Enter
e2e_wait_for 'rc=0'
chmod 644 "$work/vorn.cfg"

# No regular file: a FIFO (which would block open() until a writer comes) or a symlink
# loop is a read error at start-up and a write error at shutdown; vorn never waits.
rm -f "$work/vorn.cfg"
for kind in fifo loop; do
    rm -f "$work/vorn.cfg"
    case $kind in
        fifo) mkfifo "$work/vorn.cfg" ;;
        loop) ln -s vorn.cfg "$work/vorn.cfg" ;;
    esac
    run_vorn ""
    e2e_wait_for 'Error reading config file' 5
    e2e_send Enter
    e2e_wait_gone 'Error reading config file'
    e2e_wait_row 24 'Alt-X Exit'
    e2e_send M-x
    e2e_wait_for 'Error writing config file' 5
    e2e_send Enter
    e2e_wait_for 'rc=0' 5
done
rm -f "$work/vorn.cfg"
mkfifo "$work/vorn.pal"
run_vorn ""
e2e_wait_for 'Error reading color file' 5
e2e_send Enter
e2e_wait_gone 'Error reading color file'
e2e_send M-x
e2e_wait_for 'rc=0' 5
rm -f "$work/vorn.pal" "$work/vorn.cfg"

# A short vorn.pal: an error box, the default colours stay.
rm -f "$work/vorn.cfg"
head -c 100 /dev/zero >"$work/vorn.pal"
run_vorn ""
e2e_wait_for 'Error reading color file'
e2e_send Enter
e2e_wait_gone 'Error reading color file'
e2e_expect_eq "desktop colour" "fg=14 bg=4" "$(e2e_cell 5 5)"
e2e_send M-x
e2e_wait_for 'rc=0'
if e2e_has_text 'Sanitizer'; then e2e_fail "a sanitizer reported an error"; fi
e2e_pass
