#!/bin/bash
# Every menu of the menu bar, opened with Alt+letter and with F10, shows its items in the
# order of the menu tree, with their key texts, hot letters and the colours of the default
# palette: greyed items are exactly the commands disabled at start-up.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

# The menu tree: one line per menu, "Title|letter|items", items separated by ";", an item
# written "Text~key text" ("~" only when there is a key text), "-" for a separator, a
# leading "!" for an item disabled at start-up, hot letters between "[" and "]".
tree=(
    "File|f|[N]ew;[O]pen...~F3;![S]ave~F2;!S[a]ve as...;!Save a[l]l;-;[C]hange dir...;[D]OS shell;E[x]it~Alt+X"
    "Edit|e|![U]ndo;-;!Cu[t]~Shift+Del;![C]opy~Ctrl+Ins;![P]aste~Shift+Ins;!C[l]ear~Ctrl+Del"
    "Search|s|![F]ind...;![R]eplace...;!Search [a]gain~Ctrl+L;-;![G]o to line number..."
    "Run|r|![R]un~Ctrl+F9;[P]arameters..."
    "Debug|d|!De[b]ug~F8;[U]ser screen~Alt+F5"
    "Make|m|![A]ssemble~Alt+F9;![M]ake~F9"
    "Project|p|[N]ew;[O]pen;!C[l]ose;![V]iew~Ctrl+F4;-;[P]rimary file;[C]lear primary file"
    "Tools|t|[A]SCII Chart;[C]alculator;!D[o]c compiler~Ctrl+F7"
    "Options|o|[A]ssembler...;[L]inker...;De[b]ugger...;[D]irectories...;D[o]c compiler...;[E]nvironment;[V]ideo mode~Ctrl+F10;-;[C]olor setup...;[S]ave colors;De[f]ault colors"
    "Window|w|![T]ile;!C[a]scade;!Cl[o]se all;-;[S]ize/Move~Ctrl+F5;[Z]oom~F5;[N]ext~F6;[P]revious~Shift+F6;[C]lose~Alt+F3;-;!C[l]ipboard"
    "Help|h|![1] Allgemeines;![2] Grundlagen zur Sprache;![3] Zahlensysteme & Arithmetik;![4] MERK-eigene Erweiterungen;![5] Direktiven;![6] Makros & bed. Assemblierung;![7] Fehlermeldungen;-;[E]ditor hotkeys;[V]ORN documentation~F1;![W]hatsnew;-;[T]ASM options;T[L]INK options;-;[A]bout"
)
environment="[P]references...;[S]tartup...;[E]ditor..."

# Default palette colours as the terminal shows them (PC attribute -> ANSI colours).
normal="fg=14 bg=4"        # 1B
disabled="fg=0 bg=4"       # 10
hot="fg=9 bg=4"            # 1C
selected="fg=14 bg=6"      # 3B
selected_disabled="fg=8 bg=6"  # 38
selected_hot="fg=1 bg=6"   # 34

# check_dropdown WHAT ITEMS: the open drop-down (the one whose first item is on the
# screen below the menu bar) holds ITEMS row by row, in the expected colours.
check_dropdown() {
    local what=$1 items=$2
    local -a rows
    IFS=';' read -r -a rows <<<"$items"
    local first=${rows[0]#!}
    first=${first%%~*}
    first=${first//[\[\]]/}
    local top=-1 r
    for r in $(seq 1 23); do
        if e2e_row "$r" | grep -qF -- " $first"; then top=$r; break; fi
    done
    [ "$top" -ge 1 ] || e2e_fail "$what: first item \"$first\" not found"
    local col
    col=$(e2e_find_col "$top" " $first")
    col=$((col + 1))
    e2e_row $((top - 1)) | grep -qF '─' || e2e_fail "$what: no top border above row $top"
    local selected_rows=0 i=0 item line
    for item in "${rows[@]}"; do
        r=$((top + i))
        line=$(e2e_row "$r")
        if [ "$item" = "-" ]; then
            [ "${line:$col:1}" = "─" ] || e2e_fail "$what: row $r should be a separator: [$line]"
            i=$((i + 1))
            continue
        fi
        local greyed=0 text keytext="" plain hotpos
        case $item in "!"*) greyed=1; item=${item#!} ;; esac
        text=${item%%~*}
        [ "$text" != "$item" ] && keytext=${item#*~}
        plain=${text//[\[\]]/}
        hotpos=${text%%\[*}
        hotpos=${#hotpos}
        [ "${line:$col:${#plain}}" = "$plain" ] ||
            e2e_fail "$what: row $r should start with \"$plain\" at column $col: [$line]"
        if [ -n "$keytext" ]; then
            local rest=${line:$((col + ${#plain}))}
            [[ $rest == *" $keytext "* ]] || e2e_fail "$what: \"$plain\" lacks key text \"$keytext\": [$line]"
        fi
        # Colours: the first letter tells whether this row is the highlighted one.
        local c0 hc
        c0=$(e2e_cell "$r" "$col")
        hc=$(e2e_cell "$r" $((col + hotpos)))
        if [ "${c0#* }" = "bg=6" ]; then
            selected_rows=$((selected_rows + 1))
            if [ $greyed = 1 ]; then
                e2e_expect_eq "$what: colour of highlighted greyed \"$plain\"" "$selected_disabled" "$c0"
                e2e_expect_eq "$what: hot letter of highlighted greyed \"$plain\"" "$selected_disabled" "$hc"
            else
                [ "$hotpos" = 0 ] || e2e_expect_eq "$what: colour of highlighted \"$plain\"" "$selected" "$c0"
                e2e_expect_eq "$what: hot letter of highlighted \"$plain\"" "$selected_hot" "$hc"
            fi
        else
            if [ $greyed = 1 ]; then
                e2e_expect_eq "$what: colour of greyed \"$plain\"" "$disabled" "$c0"
                e2e_expect_eq "$what: hot letter of greyed \"$plain\"" "$disabled" "$hc"
            else
                [ "$hotpos" = 0 ] || e2e_expect_eq "$what: colour of \"$plain\"" "$normal" "$c0"
                e2e_expect_eq "$what: hot letter of \"$plain\"" "$hot" "$hc"
            fi
        fi
        i=$((i + 1))
    done
    e2e_expect_eq "$what: highlighted rows" 1 "$selected_rows"
    e2e_row $((top + i)) | grep -qF '─' || e2e_fail "$what: no bottom border below the last item"
}

# first_item ITEMS: the text of the first item as the screen shows it.
first_item() {
    local first=${1%%;*}
    first=${first#!}
    first=${first%%~*}
    printf '%s' "${first//[\[\]]/}"
}
# wait_dropdown ITEMS: until the drop-down with these items is open.
dropdown_shows() { e2e_screen | sed -n '2,24p' | grep -qF -- " $1"; }
wait_dropdown() { e2e_poll 5 "the menu with \"$(first_item "$1")\"" dropdown_shows "$(first_item "$1")"; }

no_dropdown() { ! e2e_screen | sed -n '2,24p' | grep -qF '─'; }
# The bar is highlighted while a menu session runs: some title has the cyan background.
bar_idle() { ! e2e_screen_attrs | head -1 | grep -qE $'\033\\[([0-9]+;)*46m'; }
# One Esc at a time (quick successive ones would read as Alt+Esc) until no menu is open
# and the bar is no longer highlighted.
close_menus() {
    local i
    for i in 1 2 3 4; do
        e2e_send Escape
        sleep 0.2
        no_dropdown && bar_idle && return 0
    done
    e2e_fail "the menus do not close with Esc"
}

e2e_start menus 80 25 "'$vorn'"
e2e_wait_row 24 'Alt-X Exit'

# The menu bar itself: the eleven titles in order, in the menu colours.
bar=$(e2e_row 0)
# shellcheck disable=SC2086
e2e_expect_eq "menu bar" "File Edit Search Run Debug Make Project Tools Options Window Help" \
    "$(echo $bar)"
for title in File Edit Search Run Debug Make Project Tools Options Window Help; do
    col=$(e2e_find_col 0 "$title")
    e2e_expect_eq "hot letter of $title in the bar" "$hot" "$(e2e_cell 0 "$col")"
    e2e_expect_eq "text of $title in the bar" "$normal" "$(e2e_cell 0 $((col + 1)))"
done
status_col=$(e2e_find_col 24 'Alt-X Exit')
e2e_expect_eq "status line key" "$hot" "$(e2e_cell 24 "$status_col")"
e2e_expect_eq "status line text" "$normal" "$(e2e_cell 24 $((status_col + 6)))"

for entry in "${tree[@]}"; do
    IFS='|' read -r title letter items <<<"$entry"
    e2e_send "M-$letter"
    wait_dropdown "$items"
    check_dropdown "Alt+$letter $title" "$items"
    close_menus
done

# The Environment submenu of Options.
e2e_send M-o
wait_dropdown "${tree[8]#*|*|}"
check_dropdown "Options" "${tree[8]#*|*|}"
e2e_send e
e2e_wait_for 'Preferences...'
check_dropdown "Options/Environment" "$environment"
close_menus

# F10 highlights the bar, Down opens the menu, Right walks from menu to menu.
e2e_send F10
e2e_poll 5 "F10 to highlight File" eval '[ "$(e2e_cell 0 "$(e2e_find_col 0 File)")" = "$selected_hot" ]'
e2e_send Down
index=0
for entry in "${tree[@]}"; do
    IFS='|' read -r title letter items <<<"$entry"
    [ $index -gt 0 ] && e2e_send Right
    wait_dropdown "$items"
    check_dropdown "F10 $title" "$items"
    index=$((index + 1))
done
close_menus

e2e_send M-x
e2e_wait_pane '#{pane_dead}' 1
e2e_pass
