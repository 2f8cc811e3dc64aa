# Harness for end-to-end tests: drives a real program in a tmux pane and reads the screen.
#
# A test is a bash script that sources this file and calls:
#   e2e_start NAME COLS ROWS COMMAND...  start COMMAND in a COLSxROWS pane on a tmux server
#                                        of its own (socket e2e-NAME-PID, no config file),
#                                        in the fresh directory $E2E_WORK; see e2e_cleanup
#   e2e_cleanup                          end what the pane still runs with SIGKILL, kill
#                                        the server and remove $E2E_WORK (also run when
#                                        the script exits)
#   e2e_on_exit COMMAND                  run COMMAND (a shell command line) when the script
#                                        exits, after e2e_cleanup; later ones run first
#   e2e_send KEY...                      tmux send-keys to the pane (key names as tmux knows
#                                        them: F10, M-x, Down, Enter, C-c; use -l for text)
#   e2e_wait_for TEXT [SECONDS]          wait until TEXT (fixed string) is on the screen;
#                                        fails the test after SECONDS (default 10)
#   e2e_wait_gone TEXT [SECONDS]         wait until TEXT is no longer on the screen
#   e2e_wait_row ROW TEXT [SECONDS]      wait until screen row ROW (0-based) contains TEXT
#   e2e_screen                           print the pane's text, one line per row
#   e2e_screen_attrs                     the same with SGR colour escapes (capture-pane -e)
#   e2e_row ROW                          print one row of e2e_screen
#   e2e_pane FORMAT                      print a tmux format for the pane, e.g.
#                                        '#{alternate_on}', '#{pane_dead}', '#{cursor_y}'
#   e2e_wait_pane FORMAT VALUE [SECONDS] wait until e2e_pane FORMAT prints VALUE
#   e2e_resize COLS ROWS                 resize the window (and so the pane)
#   e2e_expect_eq WHAT EXPECTED ACTUAL   fail with both values shown unless they are equal
#   e2e_fail MESSAGE                     print MESSAGE and the screen, end the test with 1
#   e2e_pass                             end the test with 0
#   e2e_shell_vorn VORN                  in a pane that runs a shell: clear it, start VORN
#                                        and wait for its status line on the last row
#   e2e_shell_vorn_quit                  Alt+X, then wait for the shell's "rc=0"
#
# Every wait polls every 50 ms and has a deadline, so a hung program fails the test instead
# of blocking the run; ctest adds an overall TIMEOUT on top.  The pane stays after its
# program ends (remain-on-exit), so the screen it left behind can still be read.
#
# A test ends vorn itself (Alt+X and the questions answered, or a signal when that is what
# it tests).  Whatever still runs in the pane at the end is killed with SIGKILL before its
# directory goes: killing the server would send SIGHUP, and a vorn with modified texts
# would then write recovery files while their directory is being removed.

set -u
# Screen rows are compared character by character: box-drawing glyphs are one character.
export LC_ALL=C.UTF-8

E2E_SOCKET=""
E2E_WORK=""
E2E_TARGET="e2e:0.0"

e2e_tmux() {
    tmux -L "$E2E_SOCKET" "$@"
}

# The process ids of PID's descendants, children before their parents' turn.
e2e_descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        e2e_descendants "$child"
        echo "$child"
    done
}

# Ends with SIGKILL what the pane still runs (its program and all it started) and waits
# until it is gone.
e2e_end_programs() {
    [ -n "$E2E_SOCKET" ] || return 0
    [ "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_dead}' 2>/dev/null)" = 0 ] ||
        return 0
    local pid pids
    pid=$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_pid}' 2>/dev/null) || return 0
    [ -n "$pid" ] || return 0
    pids="$(e2e_descendants "$pid") $pid"
    # shellcheck disable=SC2086
    kill -KILL $pids 2>/dev/null
    local tries=0
    # shellcheck disable=SC2086
    while kill -0 $pids 2>/dev/null && [ $tries -lt 100 ]; do
        sleep 0.02
        tries=$((tries + 1))
    done
}

e2e_cleanup() {
    e2e_end_programs
    if [ -n "$E2E_SOCKET" ]; then
        tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
        E2E_SOCKET=""
    fi
    if [ -n "$E2E_WORK" ]; then
        rm -rf "$E2E_WORK"
        E2E_WORK=""
    fi
}

E2E_EXIT_STEPS=()
e2e_on_exit() {
    E2E_EXIT_STEPS+=("$1")
}

# The one EXIT trap: the session first, then the registered steps, the last one first.
e2e_exit() {
    local rc=$? i
    e2e_cleanup
    for ((i = ${#E2E_EXIT_STEPS[@]} - 1; i >= 0; i--)); do
        eval "${E2E_EXIT_STEPS[i]}" || true
    done
    exit "$rc"
}
trap e2e_exit EXIT

e2e_start() {
    local name=$1 cols=$2 rows=$3
    shift 3
    E2E_SOCKET="e2e-$name-$$"
    # A short name: tests look for file names on the screen.
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/e2e.XXXX")
    # The pane first idles, so remain-on-exit is in force before COMMAND can end; the
    # command string runs under sh -c, callers quote their arguments themselves.
    tmux -f /dev/null -L "$E2E_SOCKET" new-session -d -s e2e -x "$cols" -y "$rows" \
        -c "$E2E_WORK" "sleep 100000" || e2e_fail "tmux could not start"
    e2e_tmux set-option -t e2e remain-on-exit on >/dev/null
    e2e_tmux set-option -g escape-time 0 >/dev/null
    e2e_tmux respawn-pane -k -t "$E2E_TARGET" -c "$E2E_WORK" "$*" ||
        e2e_fail "tmux could not start: $*"
}

e2e_send() {
    e2e_tmux send-keys -t "$E2E_TARGET" "$@"
}

e2e_screen() {
    e2e_tmux capture-pane -p -t "$E2E_TARGET"
}

e2e_screen_attrs() {
    e2e_tmux capture-pane -p -e -t "$E2E_TARGET"
}

e2e_row() {
    e2e_screen | sed -n "$(($1 + 1))p"
}

e2e_pane() {
    e2e_tmux display-message -p -t "$E2E_TARGET" "$1"
}

# Polls COMMAND (a shell function or command line) until it succeeds or SECONDS pass.
e2e_poll() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$(($(date +%s%N) + seconds * 1000000000))
    while ! "$@"; do
        if [ "$(date +%s%N)" -ge "$deadline" ]; then
            e2e_fail "timed out after ${seconds}s waiting for $what"
        fi
        sleep 0.05
    done
}

e2e_has_text() { e2e_screen | grep -qF -- "$1"; }
e2e_lacks_text() { ! e2e_has_text "$1"; }
e2e_row_has_text() { e2e_row "$1" | grep -qF -- "$2"; }
e2e_pane_is() { [ "$(e2e_pane "$1")" = "$2" ]; }

e2e_wait_for() { e2e_poll "${2:-10}" "\"$1\" on the screen" e2e_has_text "$1"; }
e2e_wait_gone() { e2e_poll "${2:-10}" "\"$1\" to leave the screen" e2e_lacks_text "$1"; }
e2e_wait_row() { e2e_poll "${3:-10}" "\"$2\" on row $1" e2e_row_has_text "$1" "$2"; }
e2e_wait_pane() { e2e_poll "${3:-10}" "$1 to be $2" e2e_pane_is "$1" "$2"; }

# vorn started from the pane's shell, so that a test can run it again and again; the
# shell prints vorn's exit status once it ends.
e2e_shell_vorn() {
    e2e_send -l "clear; '$1'; echo rc=\$?"
    e2e_send Enter
    e2e_wait_row "$(($(e2e_pane '#{pane_height}') - 1))" 'Alt-X Exit'
}
e2e_shell_vorn_quit() {
    e2e_send M-x
    e2e_wait_for 'rc=0'
}

e2e_resize() {
    e2e_tmux resize-window -t e2e -x "$1" -y "$2"
}

e2e_expect_eq() {
    if [ "$2" != "$3" ]; then
        e2e_fail "$1: expected [$2], got [$3]"
    fi
}

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$E2E_SOCKET" ] && tmux -L "$E2E_SOCKET" has-session -t e2e 2>/dev/null; then
        echo "---- screen ----" >&2
        e2e_screen >&2 || true
        echo "----------------" >&2
    fi
    exit 1
}

e2e_pass() {
    exit 0
}

# e2e_cells [TARGET]: the pane's cells, one row per line, each cell as FG/BG:GLYPH (a
# bold colour below 8 taken as its bright one, r and u after BG for reverse video and
# underline), separated by tabs.
e2e_cells() {
    # capture-pane -e writes only the changes of the rendition, which carry over from one
    # row to the next.
    e2e_tmux capture-pane -p -e -t "${1:-$E2E_TARGET}" | perl -CSA -e '
        my ($fg, $bg, $bold, $rev, $ul) = ("default", "default", 0, 0, 0);
        while (my $line = <STDIN>) {
            chomp $line;
            my @cells;
            while (length $line) {
                if ($line =~ s/^\e\[([0-9;:]*)m//) {
                    my @p = split /[;:]/, ($1 eq "" ? "0" : $1);
                    while (@p) {
                        my $n = shift @p;
                        if ($n eq "" || $n == 0) { ($fg, $bg, $bold, $rev, $ul) = ("default", "default", 0, 0, 0) }
                        elsif ($n == 1) { $bold = 1 }
                        elsif ($n == 22) { $bold = 0 }
                        elsif ($n == 4) { $ul = 1 }
                        elsif ($n == 24) { $ul = 0 }
                        elsif ($n == 7) { $rev = 1 }
                        elsif ($n == 27) { $rev = 0 }
                        elsif ($n >= 30 && $n <= 37) { $fg = $n - 30 }
                        elsif ($n >= 90 && $n <= 97) { $fg = $n - 90 + 8 }
                        elsif ($n >= 40 && $n <= 47) { $bg = $n - 40 }
                        elsif ($n >= 100 && $n <= 107) { $bg = $n - 100 + 8 }
                        elsif ($n == 39) { $fg = "default" }
                        elsif ($n == 49) { $bg = "default" }
                        elsif (($n == 38 || $n == 48) && @p >= 2 && $p[0] == 5) {
                            shift @p;
                            my $c = shift @p;
                            if ($n == 38) { $fg = $c } else { $bg = $c }
                        }
                    }
                    next;
                }
                if ($line =~ s/^\e[^a-zA-Z]*[a-zA-Z]//) { next }
                $line =~ s/^(.)//s;
                my $glyph = $1;
                my $f = $fg;
                $f += 8 if $bold && $f ne "default" && $f < 8;
                push @cells, "$f/$bg" . ($rev ? "r" : "") . ($ul ? "u" : "") . ":$glyph";
            }
            print join("\t", @cells), "\n";
        }
    '
}

# e2e_cell ROW COL: the colours of one cell as tmux holds them, printed as "fg=N bg=N"
# with N a colour number 0..255 or "default"; bright foregrounds (90..97, or 30..37 with
# bold) count as 8..15.
e2e_cell() {
    local cell
    cell=$(e2e_cells | sed -n "$(($1 + 1))p" | cut -f "$(($2 + 1))")
    [ -n "$cell" ] || { echo "fg=default bg=default"; return; }
    local colours=${cell%%:*}
    colours=${colours%%[ru]*}
    echo "fg=${colours%/*} bg=${colours#*/}"
}

# e2e_find_row TEXT: the first screen row (0-based) holding TEXT, or -1.
e2e_find_row() {
    e2e_screen | awk -v t="$1" 'index($0, t) { print NR - 1; found = 1; exit } END { if (!found) print -1 }'
}

# e2e_find_col ROW TEXT: the column (0-based, in characters) where TEXT starts on ROW, or -1.
e2e_find_col() {
    e2e_row "$1" | perl -CSA -ne 'BEGIN { $t = shift } chomp; my $i = index($_, $t); print "$i\n"' \
        "$(printf %s "$2")"
}
