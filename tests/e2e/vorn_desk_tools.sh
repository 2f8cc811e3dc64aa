#!/bin/bash
# The desk tools in a real terminal: Tools|Calculator computes 50 + 10 % = 55 by keys and
# by mouse clicks, Esc is its backspace; Tools|ASCII Chart shows every glyph and reports
# the character typed; both close with Alt+F3.
. "$(dirname "$0")/lib.sh"
vorn=${VORN:?VORN must name the vorn program}

mouse_click() {
    e2e_send -l $'\e[<0;'"$(($1 + 1));$(($2 + 1))M"
    e2e_send -l $'\e[<0;'"$(($1 + 1));$(($2 + 1))m"
}
# click_button I: button I (0 .. 27, four to a row: clr dml hex bin / D E F ← / A B C ±
# / 7 8 9 / / 4 5 6 * / 1 2 3 - / 0 . = +) of the calculator, found from its frame corner.
click_button() {
    local row col
    row=$(e2e_find_row "Calculator")
    col=$(e2e_find_col "$row" "╔")
    mouse_click "$((col + ($1 % 4) * 7 + 4))" "$((row + ($1 / 4) * 2 + 4))"
}

e2e_start desk 80 25 "'$vorn'"
e2e_wait_for "Alt-X Exit"

# By keys: decimal mode, 50 + 10 %.
e2e_send M-t
e2e_wait_for "Calculator"
e2e_send c
e2e_wait_for "hex                   0"
e2e_send -l "m50+10%"
e2e_wait_for "dec                  55"
# Esc takes back a digit and leaves the window open.
e2e_send -l "123"
e2e_wait_for "dec                 123"
e2e_send Escape
e2e_wait_for "dec                  12"
e2e_send M-F3
e2e_wait_gone "Calculator"

# By mouse clicks: a new window starts in hexadecimal again.
e2e_send M-t c
e2e_wait_for "hex                   0"
for button in 1 17 24 27 20 24; do  # dml 5 0 + 1 0
    click_button "$button"
done
e2e_wait_for "dec                  10"
e2e_send -l "%"
e2e_wait_for "dec                  55"
click_button 0  # clr
e2e_wait_for "dec                   0"
e2e_send M-F3
e2e_wait_gone "Calculator"

# The ASCII chart: control characters as their glyphs, the report after typing A.
e2e_send M-t a
e2e_wait_for "ASCII Chart"
e2e_wait_for "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
e2e_wait_for "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■"
e2e_send -l A
e2e_wait_for "  Char: A Decimal:  65 Hex: 41  "
e2e_send End
e2e_wait_for "Decimal: 255 Hex: FF"
# A click on "~" (code 126: column 30, row 3 of the table).
row=$(e2e_find_row "ASCII Chart")
col=$(e2e_find_col "$row" "╔")
mouse_click "$((col + 1 + 30))" "$((row + 1 + 3))"
e2e_wait_for "Char: ~ Decimal: 126 Hex: 7E"
e2e_send M-F3
e2e_wait_gone "ASCII Chart"

e2e_send M-x
e2e_wait_pane '#{alternate_on}' 0
e2e_pass
