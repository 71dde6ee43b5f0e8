#!/bin/bash
# Terminal faults away from the first screen: SIGTERM, SIGHUP and SIGINT on the graph screen
# restore the terminal; a resize to 60x20 and back in the middle of typing a number keeps what was
# typed before it, takes none of the keys typed under the notice, and repaints the entry screen.
set -u
. "$(dirname "$0")/tmux_lib.sh"

resize() {
    e2e_tmux resize-window -t "e2e:$E2E_WINDOW" -x "$1" -y "$2"
}

# From the title screen to the graph of the default dairy barn.
walk_to_graph() {
    e2e_type_default_dairy_run
    e2e_wait_for_text "Do You Wish to Change Conditions <y/n>?" || e2e_fail "the graph did not appear"
}

for signal in TERM HUP INT; do
    case $signal in
    TERM) expected=143 ;;
    HUP) expected=129 ;;
    INT) expected=255 ;;
    esac
    e2e_start_shell "graph$signal"
    pid=$(e2e_run_program_in_shell) || e2e_fail "barnvent did not start"
    walk_to_graph
    kill -s "$signal" "$pid" || e2e_fail "cannot signal barnvent"
    E2E_WAIT=5 e2e_wait_until e2e_shows_line "barnvent exit status $expected" ||
        e2e_fail "SIG$signal on the graph did not end barnvent with $expected"
    e2e_expect_restored_screen
    e2e_expect_cursor_shown
    e2e_wait_until e2e_shows_line "terminal modes restored" || e2e_fail "the terminal modes differ after SIG$signal"
    e2e_process_gone "$pid" || e2e_fail "barnvent is still running after SIG$signal"
done

e2e_start_shell typing
e2e_start_program
e2e_wait_for_text "Welcome to BARNVENT" || e2e_fail "the title screen did not appear"
e2e_send_keys Enter Enter n Enter
e2e_wait_for_text "UA =" || e2e_fail "the building screen did not appear"
e2e_type 12
e2e_wait_for_text "UA = 12" || e2e_fail "the typed digits do not show"
resize 60 20
e2e_wait_for_text "60x20." || e2e_fail "no notice in a terminal of 60x20"
e2e_type 34 # typed while the screen cannot be shown
resize 80 25
e2e_wait_for_text "UA = 12" || e2e_fail "typed input was lost or not repainted across the resize"
e2e_shows_text "UA = 1234" && e2e_fail "keys typed under the notice were taken"
e2e_shows_text "NOW ENTER THE BUILDING THERMAL CHARACTERISTICS" || e2e_fail "the entry screen was not repainted"
e2e_type 34
e2e_wait_for_text "UA = 1234" || e2e_fail "typing does not go on after the resize"
e2e_send_keys Enter
e2e_wait_for_text "P =" || e2e_fail "the number was not taken after the resize"
e2e_send_keys C-c
status=$(e2e_wait_for_exit) || e2e_fail "barnvent did not end after Ctrl+C"
[ "$status" = 255 ] || e2e_fail "exit status $status after Ctrl+C, not 255"
e2e_expect_restored_screen
echo "PASS"
