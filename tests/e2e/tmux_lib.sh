# Helpers for the end-to-end tests: the real barnvent binary in a tmux pane of 80x25.
# Source this file; set BARNVENT to the binary first. Each test script gets its own tmux server
# on a private socket, which is killed when the script ends. A whole run reads:
#
#   e2e_start_shell
#   e2e_start_program
#   e2e_wait_for_text "Press any key" || e2e_fail "no title screen"
#   e2e_send_keys Enter            # tmux key names: Enter, Escape, BSpace, C-c, Up, F1, y ...
#   e2e_type "1000" && e2e_send_keys Enter
#   screen=$(e2e_capture)
#   status=$(e2e_wait_for_exit) || e2e_fail "barnvent did not end"
#   e2e_expect_restored_screen

: "${BARNVENT:?BARNVENT must name the barnvent binary}"
E2E_SOCKET="barnvent-test-$$"
E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_WINDOW=main
E2E_TMP=$(mktemp -d)

e2e_tmux() {
    tmux -L "$E2E_SOCKET" -f /dev/null "$@"
}

e2e_cleanup() {
    e2e_tmux kill-server 2>/dev/null || true
    # tmux leaves the socket of a killed server behind.
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET"
    rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT

# Ends the test as failed: the message, then what the pane shows.
e2e_fail() {
    echo "FAIL: $*" >&2
    echo "--- pane $E2E_WINDOW ---" >&2
    e2e_tmux capture-pane -p -t "e2e:$E2E_WINDOW" >&2 2>/dev/null || true
    echo "---" >&2
    exit 1
}

# Starts a plain shell with the prompt "$ " in a new window of 80x25 (the first call also starts
# the server). Panes stay after their process ends, so that their exit status can be read.
e2e_start_shell() {
    E2E_WINDOW=${1:-main}
    if e2e_tmux has-session -t e2e 2>/dev/null; then
        e2e_tmux new-window -d -t e2e: -n "$E2E_WINDOW" "env PS1='$ ' sh"
    else
        e2e_tmux new-session -d -s e2e -n "$E2E_WINDOW" -x 80 -y 25 "env PS1='$ ' sh"
        e2e_tmux set-option -g status off
        e2e_tmux set-option -g remain-on-exit on
    fi
    e2e_tmux set-window-option -t "e2e:$E2E_WINDOW" remain-on-exit on
    e2e_wait_for_text '$' || e2e_fail "the shell did not start"
}

# Types a line into the pane and presses Enter.
e2e_run() {
    e2e_tmux send-keys -t "e2e:$E2E_WINDOW" -l "$1"
    e2e_tmux send-keys -t "e2e:$E2E_WINDOW" Enter
}

# Starts barnvent in the pane with the given arguments, after printing a marker line on the
# normal screen, in place of the pane's shell: once barnvent ends, a small shell that waited for
# it records its exit status and ends the pane with it. (tmux itself sometimes misses the end of a
# pane's own process, so the status is taken from that record rather than from
# #{pane_dead_status} alone.)
e2e_start_program() {
    local record="$E2E_TMP/status-$E2E_WINDOW"
    local args="" arg
    for arg in "$@"; do args+=" $(printf '%q' "$arg")"; done
    rm -f "$record"
    e2e_run "printf 'MARK%s\\n' ER; exec sh -c 'p=\$1; r=\$2; shift 2; \"\$p\" \"\$@\"; s=\$?; echo \$s >\"\$r\"; exit \$s' sh \"$BARNVENT\" \"$record\"$args"
    e2e_wait_for_format '#{alternate_on}' 1 || e2e_fail "barnvent did not take the screen"
}

# Runs barnvent with the arguments on a terminal of its own and checks that it refuses them before
# it takes the terminal: exit code 2, one line matching the pattern (grep -E), and not one byte
# sent to the terminal (no screen taken, no question asked of it).
e2e_expect_refused() { # pattern, arguments...
    local pattern=$1 args="" arg
    shift
    for arg in "$@"; do args+=" $(printf '%q' "$arg")"; done
    script -qec "\"$BARNVENT\"$args; echo \"status=\$?\"" /dev/null >"$E2E_TMP/refused" 2>&1
    local said
    said=$(cat "$E2E_TMP/refused")
    grep -q "status=2" <<<"$said" || e2e_fail "barnvent$args did not end with 2: $said"
    grep -qE -- "$pattern" <<<"$said" || e2e_fail "barnvent$args said: $said"
    [ "$(wc -l <<<"$said")" = 2 ] || e2e_fail "barnvent$args said more than one line: $said"
    ! grep -q $'\e' <<<"$said" || e2e_fail "barnvent$args wrote to the terminal: $(od -c <<<"$said" | head)"
}

# The process id of barnvent started by e2e_start_program.
e2e_program_pid() {
    ps -o pid= --ppid "$(e2e_pane_pid)" | tr -d ' ' | head -n 1
}

# Sends tmux key names (Enter, C-c, y, ...) one after another.
e2e_send_keys() {
    for key in "$@"; do e2e_tmux send-keys -t "e2e:$E2E_WINDOW" "$key"; done
}

# Sends text as it stands, character by character.
e2e_type() {
    e2e_tmux send-keys -t "e2e:$E2E_WINDOW" -l "$1"
}

# What the pane shows, one line per row.
e2e_capture() {
    e2e_tmux capture-pane -p -t "e2e:$E2E_WINDOW"
}

# The value of a tmux format for the pane, e.g. '#{alternate_on}'.
e2e_format() {
    e2e_tmux display-message -p -t "e2e:$E2E_WINDOW" "$1"
}

# Waits until a condition holds, up to the timeout (seconds, default E2E_TIMEOUT).
e2e_wait_until() {
    local timeout=${E2E_WAIT:-$E2E_TIMEOUT}
    local deadline=$(($(date +%s) + timeout))
    while ! "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

e2e_shows_text() {
    e2e_capture | grep -qF -- "$1"
}

e2e_shows_line() {
    e2e_capture | grep -qxF -- "$1"
}

e2e_format_is() {
    [ "$(e2e_format "$1")" = "$2" ]
}

# Waits until the pane shows the text somewhere.
e2e_wait_for_text() {
    e2e_wait_until e2e_shows_text "$1"
}

e2e_lacks_text() {
    ! e2e_shows_text "$1"
}

# Waits until the pane no longer shows the text.
e2e_wait_for_no_text() {
    e2e_wait_until e2e_lacks_text "$1"
}

# Waits until a tmux format of the pane has the value.
e2e_wait_for_format() {
    e2e_wait_until e2e_format_is "$1" "$2"
}

e2e_program_exited() {
    [ -s "$E2E_TMP/status-$E2E_WINDOW" ]
}

# Waits until barnvent started by e2e_start_program has ended and prints its exit status; fails
# when it does not end in time: status=$(e2e_wait_for_exit) || e2e_fail "..."
e2e_wait_for_exit() {
    e2e_wait_until e2e_program_exited || return 1
    cat "$E2E_TMP/status-$E2E_WINDOW"
}

# The process id of the pane's own process.
e2e_pane_pid() {
    e2e_format '#{pane_pid}'
}

# Runs barnvent as a command of the pane's shell, between a marker line and a line with its exit
# status ("barnvent exit status N"); the shell then checks that the terminal modes are as before
# and says "terminal modes restored". Prints barnvent's process id once it runs.
e2e_run_program_in_shell() {
    e2e_run "stty -g >$E2E_TMP/modes; printf 'MARK%s\\n' ER; \"$BARNVENT\"; echo \"barnvent exit status \$?\"; [ \"\$(stty -g)\" = \"\$(cat $E2E_TMP/modes)\" ] && echo 'terminal modes' restored"
    e2e_wait_for_format '#{alternate_on}' 1 || e2e_fail "barnvent did not take the screen"
    local shell
    shell=$(e2e_pane_pid)
    ps -o pid= --ppid "$shell" | tr -d ' ' | head -n 1
}

# Whether a process is still there (a zombie counts as gone).
e2e_process_alive() {
    kill -0 "$1" 2>/dev/null && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null
}

e2e_process_gone() {
    ! e2e_process_alive "$1"
}

# The checks that the terminal is as the shell left it: the normal screen with the marker line
# printed before barnvent started, and the cursor shown.
e2e_expect_restored_screen() {
    e2e_format_is '#{alternate_on}' 0 || e2e_fail "the alternate screen is still on"
    e2e_shows_line MARKER || e2e_fail "the normal screen with the marker line did not come back"
}

e2e_expect_cursor_shown() {
    e2e_format_is '#{cursor_flag}' 1 || e2e_fail "the cursor is hidden"
}

# Types the running barnvent from its title screen to the building screen, each key once its
# screen is there: past the title and the explanation, no change to the outdoor assumptions, and
# the ready screen left with KEY (any key does; default Enter).
e2e_type_to_building_screen() {
    e2e_wait_for_text "Welcome to BARNVENT" || e2e_fail "the title screen did not appear"
    e2e_send_keys Enter
    e2e_wait_for_text "What is a Ventilation Graph?" || e2e_fail "the explanation did not appear"
    e2e_send_keys Enter
    e2e_wait_for_text "Which would you like to change" || e2e_fail "the outdoor assumptions did not appear"
    e2e_send_keys n
    e2e_wait_for_text "You are now ready to enter" || e2e_fail "the ready screen did not appear"
    e2e_send_keys "${1:-Enter}"
    e2e_wait_for_text "UA =" || e2e_fail "the building screen did not appear"
}

# Types the default dairy run into the running barnvent, screen by screen, each key once its
# screen is there: the defaults, UA 1000, perimeter 120, F 1.5, 20 C, 75 %, 3000 ppm, dairy cows
# with their defaults, up to the keys that open the graph.
e2e_type_default_dairy_run() {
    e2e_type_to_building_screen
    for value in 1000 120 1.5; do e2e_type "$value" && e2e_send_keys Enter; done
    e2e_wait_for_text "enter your choice (u,p,f,n)" || e2e_fail "the building change box did not appear"
    e2e_send_keys n
    e2e_wait_for_text "T(IN) =" || e2e_fail "the setpoint screen did not appear"
    for value in 20 75 3000; do e2e_type "$value" && e2e_send_keys Enter; done
    e2e_wait_for_text "enter your choice (t,h,c,n)" || e2e_fail "the setpoint change box did not appear"
    e2e_send_keys n
    e2e_wait_for_text "What is your choice? (a,b,c,d)" || e2e_fail "the animal choice did not appear"
    e2e_send_keys a n n n
}
