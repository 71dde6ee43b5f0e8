#!/bin/bash
# Ctrl+C at the first screen ends barnvent with exit code 255 and gives the shell its terminal
# back as it was: the normal screen with what was on it, the cursor shown, the same modes.
set -u
. "$(dirname "$0")/tmux_lib.sh"

e2e_start_shell
pid=$(e2e_run_program_in_shell) || e2e_fail "barnvent did not start"
[ -n "$pid" ] || e2e_fail "no barnvent process"
e2e_wait_until e2e_shows_text "Press any key" || e2e_fail "the first screen did not appear"
e2e_format_is '#{alternate_on}' 1 || e2e_fail "barnvent is not on the alternate screen"
e2e_send_keys C-c
E2E_WAIT=5 e2e_wait_until e2e_shows_line "barnvent exit status 255" || e2e_fail "Ctrl+C did not end barnvent with 255"
e2e_expect_restored_screen
e2e_expect_cursor_shown
e2e_wait_until e2e_shows_line "terminal modes restored" || e2e_fail "the terminal modes differ after barnvent"
e2e_process_gone "$pid" || e2e_fail "barnvent is still running"
e2e_shows_text "Press any key" && e2e_fail "barnvent's screen is still shown"

# The same as the pane's own process: its exit status is barnvent's.
e2e_start_shell second
e2e_start_program
e2e_wait_until e2e_shows_text "Press any key" || e2e_fail "the first screen did not appear"
e2e_send_keys C-c
status=$(e2e_wait_for_exit) || e2e_fail "barnvent did not end after Ctrl+C"
[ "$status" = 255 ] || e2e_fail "exit status $status after Ctrl+C, not 255"
e2e_expect_restored_screen
echo "PASS"
