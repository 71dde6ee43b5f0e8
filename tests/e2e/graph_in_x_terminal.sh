#!/bin/bash
# The default dairy run typed into the real barnvent in a real terminal under a virtual X server,
# as a user would see it:
#   graph_in_x_terminal.sh xterm    xterm -ti vt340 with its default font, the X server's 6x13 (Sixel)
#   graph_in_x_terminal.sh mlterm   mlterm with DejaVu Sans Mono (Sixel)
#   graph_in_x_terminal.sh kitty    kitty with DejaVu Sans Mono and software OpenGL (kitty graphics)
#   graph_in_x_terminal.sh TERMINAL 80x25   the same in a window of exactly 80x25 cells, where a
#                                   Sixel picture covers rows 1 to 24 and row 25 is characters
#   graph_in_x_terminal.sh TERMINAL COLUMNSxROWS SIZE   DejaVu Sans Mono at SIZE (xterm's -fs and
#                                   kitty's points, mlterm's pixels), for other cell sizes
# Each terminal is given its font by name, so that what else is installed (fontconfig's idea of
# monospace) changes nothing. The window is larger than 80x25 (90x30) unless given, and in colours
# of its own. Its cells' size in pixels is read from the window's size; the screenshot of the graph
# must hold barnvent-render's picture of the same run with each 8x8 cell in one of the terminal's
# cells, whole to its last pixel row (lines and grid pixel for pixel, every text cell drawn), and
# the window beyond the 80x25 cells stays in its own colours, there and on the title screen; n
# ends the program with exit code 0; then a line the shell prints is in the terminal's own
# colours. Before that, the change menu and n show the same graph again.
#
# Environment: BARNVENT, BARNVENT_RENDER, PICTURE_MATCH, SHELL_COLOURS (the programs), KEYS (the
# default dairy key script); KEEP_SCREENSHOTS=DIR keeps the screenshots, FAILED_SCREENSHOTS=DIR
# keeps them when the test fails (and is emptied when it starts).
set -u
: "${BARNVENT:?}" "${BARNVENT_RENDER:?}" "${PICTURE_MATCH:?}" "${SHELL_COLOURS:?}" "${KEYS:?}"
terminal=${1:?which terminal}
background=204060
foreground=F0C020
window_size=${2:-90x30}
font_size=${3:-}
columns=${window_size%x*}
rows=${window_size#*x}
font="DejaVu Sans Mono"
# A Sixel picture that reached the last row would scroll the screen; kitty's does not.
picture_rows=()
[ "$rows" = 25 ] && [ "$terminal" != kitty ] && picture_rows=(--picture-rows 24)

work=$(mktemp -d)
[ -n "${FAILED_SCREENSHOTS:-}" ] && rm -rf "$FAILED_SCREENSHOTS"
cells="cells not yet known"
keep_screenshots() {
    mkdir -p "$1" && cp "$work"/*.png "$1"/ 2>/dev/null
}
cleanup() {
    [ -n "${terminal_pid:-}" ] && kill "$terminal_pid" 2>/dev/null && wait "$terminal_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "${KEEP_SCREENSHOTS:-}" ] && keep_screenshots "$KEEP_SCREENSHOTS"
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL ($terminal, ${window_size} window, $cells): $*" >&2
    if [ -n "${FAILED_SCREENSHOTS:-}" ]; then
        keep_screenshots "$FAILED_SCREENSHOTS"
        echo "the screenshots are in $FAILED_SCREENSHOTS" >&2
    fi
    exit 1
}

"$BARNVENT_RENDER" --keys "$KEYS" --out "$work/reference" --scale 1 || fail "no reference picture"
"$BARNVENT_RENDER" --keys "$KEYS" --out "$work/reference" --text || fail "no reference text"

# A display number of its own: the server picks a free one and tells it.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp +extension GLX 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

# After barnvent: its exit status, then a line of text from the shell, which then waits.
after='"$1"; echo $? >"$2"; printf "barnvent ended: HHHHHHHHHHHHHHHHHHHH\n"; exec sleep 600'
export LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" HOME="$work"
# Each terminal's font named, the border round its cells in pixels, and the pixels its window has
# beyond its cells and border (kitty's one more each way, right and below).
slack=0
case $terminal in
xterm)
    border=2
    if [ -n "$font_size" ]; then
        font_options=(-fa "$font" -fs "$font_size")
    else
        # xterm's own default: the 6x13 of the X server's fixed fonts, not fontconfig's.
        font_options=(-fn 6x13 -fa "")
    fi
    xterm -ti vt340 -geometry "${columns}x${rows}+0+0" "${font_options[@]}" -b "$border" +sb \
        -bg "#$background" -fg "#$foreground" -cr "#$foreground" -e sh -c "$after" sh "$BARNVENT" "$work/status" &
    ;;
mlterm)
    border=2
    # mlterm reads its fonts from ~/.mlterm; the system's files name fontconfig's monospace.
    mkdir -p "$HOME/.mlterm"
    printf 'ISO10646_UCS4_1=%s\nDEFAULT=%s\n' "$font" "$font" >"$HOME/.mlterm/aafont"
    printf 'type_engine=cairo\nfontsize=%s\n' "${font_size:-16}" >"$HOME/.mlterm/main"
    mlterm --geometry "${columns}x${rows}+0+0" --border="$border" --bg "#$background" --fg "#$foreground" \
        --crbg "#$foreground" --sb=false -e sh -c "$after" sh "$BARNVENT" "$work/status" &
    ;;
kitty)
    border=0
    slack=1
    LIBGL_ALWAYS_SOFTWARE=1 kitty --config NONE -o "font_family=$font" -o "font_size=${font_size:-11}" \
        -o placement_strategy=top-left \
        -o "background=#$background" -o "foreground=#$foreground" \
        -o "cursor=#$foreground" -o "initial_window_width=${columns}c" -o "initial_window_height=${rows}c" \
        -o remember_window_size=no -o "window_padding_width=$border" -o cursor_blink_interval=0 \
        -o enable_audio_bell=no sh -c "$after" sh "$BARNVENT" "$work/status" &
    ;;
*) fail "unknown terminal" ;;
esac
terminal_pid=$!
window=$(xdotool search --sync --onlyvisible --pid "$terminal_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window"

# Without a window manager the keyboard goes to the window under the pointer.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) 2>/dev/null
xdotool windowfocus --sync "$window" 2>/dev/null

shot() { import -window "$window" "$work/$1.png" 2>/dev/null; }
black_share() { convert "$work/$1.png" -fuzz 10% -fill white +opaque black -format '%[fx:1-mean]' info:; }
magenta_share() {
    convert "$work/$1.png" -fuzz 15% -fill black +opaque "#AA00AA" -fill white -opaque "#AA00AA" \
        -format '%[fx:mean]' info:
}

# The title screen (white on black in a magenta frame) once the terminal detection is done. A
# window that is still all black (a terminal that has not drawn yet) is not the title.
titled=no
for _ in $(seq 100); do
    if shot title && awk -v b="$(black_share title)" -v m="$(magenta_share title)" \
        'BEGIN { exit !(b > 0.3 && m > 0.02) }'; then
        titled=yes
        break
    fi
    sleep 0.2
done
[ "$titled" = yes ] || fail "the title screen did not appear"

# The cells' size from the window's, now that the terminal has settled: its columns and rows of
# whole pixels inside the border.
eval "$(xdotool getwindowgeometry --shell "$window")"
inner_width=$((WIDTH - 2 * border - slack))
inner_height=$((HEIGHT - 2 * border - slack))
((inner_width % columns == 0 && inner_height % rows == 0)) ||
    fail "the window's ${WIDTH}x${HEIGHT} pixels are not ${columns}x${rows} cells inside a border of $border"
cell_width=$((inner_width / columns))
cell_height=$((inner_height / rows))
cells="cells of ${cell_width}x${cell_height}"
echo "$terminal: $cells pixels"

# The key script, one screen a line: characters typed as they stand, {Enter} as Return.
while IFS= read -r line; do
    while [ -n "$line" ]; do
        if [[ $line == "{Enter}"* ]]; then
            xdotool key --delay 40 Return
            line=${line#"{Enter}"}
        else
            xdotool type --delay 40 -- "${line:0:1}"
            line=${line:1}
        fi
    done
    sleep 0.3
done <"$KEYS"

# Screenshots until the picture NAME.png is there (a slow machine takes longer), twenty seconds at most.
graph_shown() {
    local name=$1 matched=no
    for _ in $(seq 40); do
        shot "$name" || fail "no screenshot"
        if measures=$("$PICTURE_MATCH" "${picture_rows[@]}" --cell "${cell_width}x${cell_height}" \
            --at "$border,$border" "$work/$name.png" "$work/reference/screen.png" \
            "$work/reference/screen.txt" "$background" "$work/title.png"); then
            matched=yes
            break
        fi
        sleep 0.5
    done
    echo "$name: $measures"
    [ "$matched" = yes ]
}
graph_shown graph || fail "the screenshot does not show the graph of the run as barnvent-render draws it"

# The change menu (y) and back to the graph unchanged (n): kitty is sent only a placement of the
# picture it keeps, and the graph must come back whole all the same.
xdotool key --delay 40 y
sleep 0.5
shot menu
xdotool key --delay 40 n
graph_shown graph-again || fail "the graph drawn again after the change menu is not the graph of the run"

xdotool key --delay 40 n
for _ in $(seq 100); do [ -s "$work/status" ] && break; sleep 0.1; done
status=$(cat "$work/status" 2>/dev/null)
[ "$status" = 0 ] || fail "exit status '$status' after n, not 0"

restored=no
for _ in $(seq 20); do
    shot shell || fail "no screenshot"
    if measures=$("$SHELL_COLOURS" "$work/shell.png" "$background" "$foreground"); then
        restored=yes
        break
    fi
    sleep 0.25
done
echo "after the end: $measures"
[ "$restored" = yes ] || fail "the shell's text after the end is not in the terminal's own colours"
echo "PASS"
