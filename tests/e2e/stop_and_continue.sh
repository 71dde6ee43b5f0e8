#!/bin/bash
# Ctrl+Z stops barnvent as a job of the shell and gives the shell the screen it had; fg takes
# the terminal again as barnvent had it; and every way out after that (Ctrl+C, n at the graph,
# SIGTERM) leaves the shell on the screen it was on, its cursor shown and its modes as before.
# Once with tmux's own terminal description and once as the Linux console, which has no
# alternate screen: there barnvent runs on the shell's one screen and must never take another.
set -u
. "$(dirname "$0")/tmux_lib.sh"

# Runs barnvent under TERM=$1 as a job of the pane's shell, after a marker line, in a small shell
# that prints its exit status ("barnvent exit status N") when it ends: the job stopped and
# continued is that small shell with barnvent, as for a script that starts barnvent, and the
# pane's shell takes the terminal as soon as the small shell stops. Prints barnvent's process id
# once it runs.
run_job_as() {
    e2e_run "stty -g >$E2E_TMP/modes; printf 'MARK%s\\n' ER"
    e2e_wait_until e2e_shows_line MARKER || e2e_fail "the shell did not print the marker line"
    e2e_run "TERM=$1 sh -c '\"\$0\"; echo \"barnvent exit status \$?\"' \"$BARNVENT\""
    local job=""
    e2e_wait_until job_started || e2e_fail "barnvent did not start"
    ps -o pid= --ppid "$job" | tr -d ' ' | head -n 1
}

job_started() {
    job=$(ps -o pid= --ppid "$(e2e_pane_pid)" | tr -d ' ' | head -n 1)
    [ -n "$job" ] && [ -n "$(ps -o pid= --ppid "$job")" ]
}

# Whether the shell's terminal modes are as they were before barnvent started.
modes_restored() {
    e2e_run "[ \"\$(stty -g)\" = \"\$(cat $E2E_TMP/modes)\" ] && echo 'terminal modes' restored"
    e2e_wait_until e2e_shows_line "terminal modes restored"
}

# Ctrl+Z, then fg once the shell has its screen back; barnvent shows `again` once more.
stop_and_continue() {
    local again=$1
    e2e_send_keys C-z
    e2e_wait_for_text "Stopped" || e2e_fail "Ctrl+Z did not stop barnvent"
    e2e_format_is '#{alternate_on}' 0 || e2e_fail "the shell is given the alternate screen at the stop"
    e2e_format_is '#{cursor_flag}' 1 || e2e_fail "the cursor is hidden at the stop"
    e2e_run fg
    e2e_wait_for_text "$again" || e2e_fail "fg did not bring barnvent's screen back"
    e2e_format_is '#{alternate_on}' "$taken" || e2e_fail "fg took a screen barnvent did not have (TERM=$term)"
}

for term in screen linux; do
    case $term in
    linux) taken=0 ;;
    *) taken=1 ;;
    esac
    for way in Ctrl+C n SIGTERM; do
        e2e_start_shell "$term-$way"
        pid=$(run_job_as "$term")
        e2e_wait_for_text "Press any key" || e2e_fail "the first screen did not appear"
        e2e_format_is '#{alternate_on}' "$taken" || e2e_fail "barnvent's screen is not the one expected for TERM=$term"
        case $way in
        Ctrl+C)
            stop_and_continue "Press any key"
            e2e_send_keys C-c
            expected=255
            ;;
        n)
            e2e_type_default_dairy_run
            e2e_wait_for_text "p) Moisture:" || e2e_fail "the graph did not appear"
            stop_and_continue "p) Moisture:"
            e2e_send_keys n
            expected=0
            ;;
        SIGTERM)
            stop_and_continue "Press any key"
            kill -s TERM "$pid" || e2e_fail "cannot signal barnvent"
            expected=143
            ;;
        esac
        E2E_WAIT=5 e2e_wait_until e2e_shows_line "barnvent exit status $expected" ||
            e2e_fail "$way did not end barnvent with $expected (TERM=$term)"
        e2e_format_is '#{alternate_on}' 0 || e2e_fail "the shell is left on the alternate screen after $way (TERM=$term)"
        # The Linux console's one screen is cleared for the shell; elsewhere the shell's own comes back.
        if [ "$taken" = 1 ]; then
            e2e_shows_line MARKER || e2e_fail "the normal screen with the marker line did not come back"
        fi
        e2e_expect_cursor_shown
        e2e_shows_text "Press any key" && e2e_fail "barnvent's screen is still shown after $way"
        modes_restored || e2e_fail "the terminal modes differ after $way"
        e2e_process_gone "$pid" || e2e_fail "barnvent is still running after $way"
    done
done
echo "PASS"
