#!/bin/bash
# The default dairy graph in a real xterm with Sixel graphics (xterm -ti vt340) under Xvfb: the
# screenshot holds the graph as a picture (grid lines far longer than any character), and n ends
# the program with exit code 0.
set -u
: "${BARNVENT:?BARNVENT must name the barnvent binary}"
: "${LONGEST_RUNS:?LONGEST_RUNS must name the longest-runs tool}"
work=$(mktemp -d)
display=":$((90 + $$ % 100))"
cleanup() {
    [ -n "${xterm_pid:-}" ] && kill "$xterm_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

xterm -ti vt340 -geometry 80x30+0+0 -fn fixed -e sh -c '"$1"; echo $? >"$2"' sh "$BARNVENT" "$work/status" &
xterm_pid=$!
window=$(xdotool search --sync --pid "$xterm_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no xterm window"
sleep 1.5 # the terminal detection and the title screen

# xterm ignores synthetic events sent to a window; keys typed through the X test extension
# reach the window that has the focus.
xdotool windowfocus --sync "$window" 2>/dev/null
type_keys() { xdotool type --delay 40 "$1" 2>/dev/null; }
press() { xdotool key --delay 40 "$@" 2>/dev/null; }

press Return Return n Return
sleep 0.5
for value in 1000 120 1.5; do type_keys "$value"; press Return; done
press n
sleep 0.3
for value in 20 75 3000; do type_keys "$value"; press Return; done
press n a n n n

# Screenshots until the picture is there (a slow machine takes longer), twenty seconds at most.
columns=0
for _ in $(seq 40); do
    import -window "$window" "$work/graph.png" || fail "no screenshot"
    read -r columns horizontal < <("$LONGEST_RUNS" "$work/graph.png") || fail "cannot measure the screenshot"
    [ "$columns" -ge 9 ] && break
    sleep 0.5
done
[ -n "${KEEP_SCREENSHOT:-}" ] && cp "$work/graph.png" "$KEEP_SCREENSHOT"
echo "pixel columns with long vertical lines: $columns; longest horizontal run: $horizontal px"
[ "$columns" -ge 9 ] || fail "no grid lines in the screenshot: the graph is not a Sixel picture"

press n
for _ in $(seq 100); do [ -s "$work/status" ] && break; sleep 0.1; done
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || fail "exit status '$(cat "$work/status" 2>/dev/null)' after n, not 0"
echo "PASS"
