#!/bin/bash
# A whole default dairy run as a user types it: the title screen to the graph, whose data panel
# and intersection text are read from the pane, then n ends the program with exit code 0.
set -u
. "$(dirname "$0")/tmux_lib.sh"

expect_row() { # row, text expected at the start of column 55 of that row
    local line
    line=$(e2e_capture | sed -n "$1p")
    [ "${line:54:${#2}}" = "$2" ] || e2e_fail "row $1 reads '${line:54:23}', not '$2'"
}

e2e_start_shell
e2e_start_program
e2e_type_default_dairy_run
e2e_wait_for_text "Do You Wish to Change Conditions <y/n>?" || e2e_fail "the graph did not appear"
# The bottom row is the last one written.
e2e_wait_for_text "p) Moisture:" || e2e_fail "the data panel did not appear"

expect_row 1 "BUILDING DATA"
expect_row 2 "  a) UA value:     1000"
expect_row 3 "  b) perimeter:     120"
expect_row 4 "  c) per. factor:   1.5"
expect_row 7 "  d) T inside:     20.0"
expect_row 8 "  e) RH inside:      75"
expect_row 9 "  f) CO2 inside:   3000"
expect_row 12 "  g) RH outside:     80"
expect_row 13 "  h) CO2 outside:   340"
expect_row 14 "  i) Air Pr.:   101.325"
expect_row 17 "  j) Type animal: Dairy"
expect_row 18 "  k) No. animals:    70"
expect_row 19 "  l) Ave. wt., kg:  550"
expect_row 22 "  m) Sensible:     38.8"
expect_row 23 "  n) Latent:       36.9"
expect_row 24 "  o) Total:        75.7"
expect_row 25 "  p) Moisture:  0.01499"
pane=$(e2e_capture)
grep -qF "Intersection of" <<<"$pane" || e2e_fail "no intersection text"
grep -qF "Moisture/Temperature" <<<"$pane" || e2e_fail "no intersection text"
grep -qF "3.42 CMS" <<<"$pane" || e2e_fail "the intersection flow is not 3.42 CMS"
grep -qF "12.61 C Outdoors" <<<"$pane" || e2e_fail "the intersection is not at 12.61 C"
grep -qF "OUTDOORS AIR TEMPERATURE, C" <<<"$pane" || e2e_fail "no axis title"
# The CO2 line runs into its label's first letter, which only gains pixels and so still reads.
grep -qF "CO2:  1.16" <<<"$pane" || e2e_fail "the CO2 label does not read 'CO2:  1.16'"
# Empty cells are blanks, never the empty braille pattern (a box in fonts without braille).
grep -qF $'\xe2\xa0\x80' <<<"$pane" && e2e_fail "the graph sends empty braille cells"

e2e_send_keys n
status=$(e2e_wait_for_exit) || e2e_fail "barnvent did not end after n"
[ "$status" = 0 ] || e2e_fail "exit status $status after n, not 0"
e2e_expect_restored_screen
echo "PASS"
