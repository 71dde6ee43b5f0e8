#!/bin/bash
# SIGTERM, SIGHUP and SIGINT at a prompt end barnvent (exit status 128 + the signal; 255 for
# SIGINT, as Ctrl+C) and restore the terminal; a pane closed under barnvent ends it as well,
# even when it ignores SIGHUP.
set -u
. "$(dirname "$0")/tmux_lib.sh"

for signal in TERM HUP INT; do
    case $signal in
    TERM) expected=143 ;;
    HUP) expected=129 ;;
    INT) expected=255 ;;
    esac
    e2e_start_shell "sig$signal"
    pid=$(e2e_run_program_in_shell) || e2e_fail "barnvent did not start"
    e2e_wait_until e2e_shows_text "Press any key" || e2e_fail "the first screen did not appear"
    kill -s "$signal" "$pid" || e2e_fail "cannot signal barnvent"
    E2E_WAIT=5 e2e_wait_until e2e_shows_line "barnvent exit status $expected" ||
        e2e_fail "SIG$signal did not end barnvent with $expected"
    e2e_expect_restored_screen
    e2e_expect_cursor_shown
    e2e_wait_until e2e_shows_line "terminal modes restored" || e2e_fail "the terminal modes differ after SIG$signal"
    e2e_process_gone "$pid" || e2e_fail "barnvent is still running after SIG$signal"
done

# The pane closed under the program: the terminal hangs up. Once with SIGHUP as it comes, once
# with SIGHUP ignored from the start, so that only the end of the input tells.
for hangup in signal ignored; do
    e2e_start_shell "close-$hangup"
    if [ "$hangup" = ignored ]; then
        e2e_run "trap '' HUP; exec \"$BARNVENT\""
    else
        e2e_run "exec \"$BARNVENT\""
    fi
    e2e_wait_for_format '#{alternate_on}' 1 || e2e_fail "barnvent did not take the screen"
    e2e_wait_until e2e_shows_text "Press any key" || e2e_fail "the first screen did not appear"
    pid=$(e2e_pane_pid)
    e2e_tmux kill-pane -t "$E2E_WINDOW"
    E2E_WAIT=5 e2e_wait_until e2e_process_gone "$pid" || {
        ps -o pid,stat,time,cmd -p "$pid" >&2
        echo "FAIL: barnvent ($hangup SIGHUP) still runs after its pane was closed" >&2
        kill -9 "$pid" 2>/dev/null
        exit 1
    }
done
echo "PASS"
