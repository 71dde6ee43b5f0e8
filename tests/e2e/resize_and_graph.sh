#!/bin/bash
# A terminal too small for the screen gets a notice, and a key typed meanwhile does nothing
# unseen; enlarged, it shows the screen again as it was. The graph (braille in tmux) comes back the same after a resize, and leaving it
# for the change menu leaves no braille behind.
set -u
. "$(dirname "$0")/tmux_lib.sh"

resize() {
    e2e_tmux resize-window -t "e2e:$E2E_WINDOW" -x "$1" -y "$2"
}

# Any character of the braille block, U+2800 to U+28FF, as UTF-8.
braille_pattern=$'\xe2(\xa0|\xa1|\xa2|\xa3)'

e2e_start_shell
e2e_start_program
e2e_wait_for_text "Welcome to BARNVENT" || e2e_fail "the title screen did not appear"

resize 60 20
e2e_wait_for_text "60x20." || e2e_fail "no notice in a terminal of 60x20"
e2e_shows_text "Welcome to BARNVENT" && e2e_fail "the title screen shows in a terminal too small for it"
e2e_send_keys Enter # would pass the title screen while nobody can see it
resize 80 25
e2e_wait_for_text "Welcome to BARNVENT" || e2e_fail "the title screen did not come back"
e2e_shows_text "barnvent needs a terminal" && e2e_fail "the notice stayed after the terminal was enlarged"
e2e_send_keys Enter
e2e_wait_for_text "A ventilation graph is a means" || e2e_fail "a key does not pass the title screen"

# On to the graph with the defaults of a dairy herd.
e2e_send_keys Enter n Enter
for line in 1000 120 1.5; do e2e_type "$line" && e2e_send_keys Enter; done
e2e_send_keys n
for line in 20 75 3000; do e2e_type "$line" && e2e_send_keys Enter; done
e2e_send_keys n a n n n
e2e_wait_for_text "Do You Wish to Change Conditions" || e2e_fail "the graph did not appear"
graph=$(e2e_capture)
grep -qE "$braille_pattern" <<<"$graph" || e2e_fail "the graph shows no braille"

resize 70 20
e2e_wait_for_text "70x20." || e2e_fail "no notice over the graph in a terminal of 70x20"
resize 80 25
e2e_wait_for_text "Do You Wish to Change Conditions" || e2e_fail "the graph did not come back"
graph_back() {
    [ "$(e2e_capture)" = "$graph" ]
}
e2e_wait_until graph_back || e2e_fail "the graph differs after the resize"

resize 100 30
e2e_wait_until e2e_format_is '#{window_width}' 100 || e2e_fail "the window did not grow"
graph_at_top_left() {
    [ "$(e2e_capture | head -n 25 | cut -c 1-80)" = "$(cut -c 1-80 <<<"$graph")" ]
}
# The repaint after the resize may take a moment on a slow machine.
e2e_wait_until graph_at_top_left || e2e_fail "the graph is not at the top left of a larger terminal"
resize 80 25

e2e_send_keys y
e2e_wait_for_text "Which Of The Following Do You Wish To Change?" || e2e_fail "the change menu did not appear"
e2e_capture | grep -qE "$braille_pattern" && e2e_fail "braille of the graph is left on the change menu"

e2e_send_keys q
status=$(e2e_wait_for_exit) || e2e_fail "barnvent did not end after q"
[ "$status" = 0 ] || e2e_fail "exit status $status after q, not 0"
e2e_expect_restored_screen
echo "PASS"
