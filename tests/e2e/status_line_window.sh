#!/bin/bash
# tmux's status line makes an 80x25 window an 80x24 pane: barnvent shows its notice there, and
# the keys of a whole default dairy run typed meanwhile run nothing unseen (each only rings the
# bell); once the status line is off the pane is 80x25 and the title screen shows, still waiting
# for its key; Ctrl+C counts all the while.
set -u
. "$(dirname "$0")/tmux_lib.sh"

e2e_start_shell
# A client in an 80x25 terminal of its own, as a user has: tmux's status line takes its last row.
# It stays attached while this script holds its input open.
mkfifo "$E2E_TMP/client-input"
TERM=xterm-256color script -qfc "stty rows 25 cols 80; tmux -L $E2E_SOCKET -f /dev/null attach -t e2e" /dev/null \
    <"$E2E_TMP/client-input" >/dev/null 2>&1 &
exec 3>"$E2E_TMP/client-input"
e2e_tmux set-option -g status on
e2e_wait_for_format '#{pane_height}' 24 || e2e_fail "the status line did not make the pane 80x24"
e2e_start_program
e2e_wait_for_text "at least 80x25 characters; this one is 80x24." || e2e_fail "no notice in the 80x24 pane"
# The default dairy run and its final n, typed without a screen to see.
e2e_send_keys Enter Enter n Enter
for value in 1000 120 1.5; do e2e_type "$value" && e2e_send_keys Enter; done
e2e_send_keys n
for value in 20 75 3000; do e2e_type "$value" && e2e_send_keys Enter; done
e2e_send_keys n a n n n n
sleep 1
e2e_program_exited && e2e_fail "the keys typed under the notice ran the session: barnvent ended with $(cat "$E2E_TMP/status-$E2E_WINDOW")"
e2e_shows_text "this one is 80x24." || e2e_fail "the notice went away in the 80x24 pane"
e2e_format_is '#{alternate_on}' 1 || e2e_fail "barnvent left the alternate screen"

e2e_tmux set-option -g status off
e2e_wait_for_format '#{pane_height}' 25 || e2e_fail "the pane did not grow to 80x25"
e2e_wait_for_text "Welcome to BARNVENT" || e2e_fail "the title screen did not come back at 80x25"
e2e_shows_text "this one is" && e2e_fail "the notice stays at 80x25"

# Small again: Ctrl+C still ends the program, with the terminal restored.
e2e_tmux set-option -g status on
e2e_wait_for_text "this one is 80x24." || e2e_fail "no notice when the pane shrank again"
e2e_send_keys C-c
status=$(e2e_wait_for_exit) || e2e_fail "barnvent did not end after Ctrl+C under the notice"
[ "$status" = 255 ] || e2e_fail "exit status $status after Ctrl+C, not 255"
e2e_expect_restored_screen
echo "PASS"
