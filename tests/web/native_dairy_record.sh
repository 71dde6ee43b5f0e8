#!/bin/bash
# The key record that barnvent --record makes of the default dairy run typed in a real terminal
# (tmux), ended by n at the graph's question: written to the file named by $1.
set -u
out=${1:?usage: native_dairy_record.sh OUT}
. "$(dirname "$0")/../e2e/tmux_lib.sh"
record="$E2E_TMP/dairy.keys"
e2e_start_shell
e2e_run "exec \"$BARNVENT\" --record \"$record\""
e2e_wait_for_format '#{alternate_on}' 1 || e2e_fail "barnvent did not take the screen"
e2e_type_default_dairy_run
e2e_wait_for_text "p) Moisture:" || e2e_fail "the graph did not appear"
e2e_send_keys n
e2e_wait_for_format '#{pane_dead}' 1 || e2e_fail "barnvent did not end after n"
cp "$record" "$out"
