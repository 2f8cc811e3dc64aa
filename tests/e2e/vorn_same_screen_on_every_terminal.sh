#!/bin/bash
# The screen is the same whatever the terminal's entry lets vorn use to draw it: one vorn
# under TERM=xterm-256color (automatic margins switched off, scroll regions kept between
# frames) and one under TERM=tmux-256color (neither), in two windows of one tmux, get the
# same keys, and after each group of keys both panes show the same characters and colours.
# tmux is the emulator: it stops cursor moves at the margins of a scroll region as real
# terminals do.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

# Both vorns are ended before the server goes (they hold modified texts).
eval "$(declare -f e2e_cleanup | sed '1s/e2e_cleanup/e2e_cleanup_first/')"
e2e_cleanup() {
    local target=$E2E_TARGET
    E2E_TARGET=e2e:1.0
    e2e_end_programs
    E2E_TARGET=$target
    e2e_cleanup_first
}

text='awk '\''BEGIN { for (i = 1; i <= 300; i++) printf "%*s; line %d%s\r\n", i % 9, "", i, (i % 4 ? "" : " of the text") }'\'
e2e_start same-screen 80 25 "$text >text.asm; TERM=xterm-256color exec '$vorn' text.asm"
e2e_wait_for "; line 1"
e2e_tmux new-window -d -t e2e:1 -c "$E2E_WORK" "TERM=tmux-256color exec '$vorn' text.asm"
E2E_TARGET=e2e:1.0
e2e_wait_for "; line 1"
E2E_TARGET=e2e:0.0

both() {
    e2e_tmux send-keys -t e2e:0.0 "$@"
    e2e_tmux send-keys -t e2e:1.0 "$@"
}
# The cells of a pane; a blank without reverse video or underline shows only its
# background, so its foreground is left out.
looks() {
    e2e_cells "$1" | perl -CSA -pe 's/(^|\t)[^\/\t]*\/([^\t:ru]*):( )(?=\t|$)/$1*\/$2:$3/g'
}
screens_agree() {
    [ "$(looks e2e:0.0)" = "$(looks e2e:1.0)" ]
}
# WHAT: the steps just sent; both panes must agree within 5 s.
expect_same() {
    local i
    for i in $(seq 1 100); do
        screens_agree && return 0
        sleep 0.05
    done
    echo "--- xterm-256color"
    e2e_tmux capture-pane -p -t e2e:0.0
    echo "--- tmux-256color"
    e2e_tmux capture-pane -p -t e2e:1.0
    e2e_fail "the two terminals show different screens after $1"
}
both_resize() {
    e2e_tmux resize-window -t e2e:0 -x "$1" -y "$2"
    e2e_tmux resize-window -t e2e:1 -x "$1" -y "$2"
}
keys() {  # N KEY: the key N times in both
    local i
    for i in $(seq 1 "$1"); do both "$2"; done
}

keys 30 Down
expect_same "Down past the window's bottom"
region=$(e2e_pane '#{scroll_region_upper} #{scroll_region_lower}')
[ "$region" != "0 24" ] || e2e_fail "no scroll region kept under xterm-256color"
e2e_expect_eq "tmux-256color's region" "0 24" \
    "$(e2e_tmux display-message -p -t e2e:1.0 '#{scroll_region_upper} #{scroll_region_lower}')"
keys 3 Down
both -l "typed"
both Enter Enter
expect_same "typing and Enter at the bottom"
keys 25 Up
expect_same "Up past the window's top"
both F10
expect_same "the menu bar opened"
both Escape
keys 2 PPage
keys 2 NPage
expect_same "Page Up and Page Down"
keys 12 Down
both C-y C-y Enter
keys 5 Down
expect_same "lines deleted and inserted in the middle"
both F5
expect_same "the window unzoomed"
keys 20 Down
expect_same "scrolling in the smaller window"
both_resize 70 20
expect_same "a smaller terminal"
keys 20 Down
keys 7 Up
both_resize 80 25
expect_same "scrolling, then the terminal as large again"
e2e_pass
