#!/bin/bash
# What the graph's picture costs the terminal itself: xterm -ti vt340 (its default font, the X
# server's 6x13, named so that no other installed font changes it: cells of 6x13 pixels) in an
# 80x25 window under a virtual X server is sent the Sixel picture of the default dairy graph
# again and again over cells cleared to black, as barnvent sends it, and the
# processor time xterm spends on it is read from /proc. The picture with every pixel painted
# (what barnvent sent before) and the one of only the lit pixels (what it sends now) are measured
# in the same run, in turns; with them the pictures' bytes and the kitty picture's bytes of an
# unchanged redraw, from picture_goals. Prints a Markdown section.
#
#   bench/pictures_in_x_terminals.sh BUILD_DIR [PICTURES_PER_RUN] [RUNS]
set -euo pipefail
build_dir=${1:?build directory}
pictures=${2:-1000}
runs=${3:-5}

work=$(mktemp -d)
cleanup() {
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

"$build_dir/bench/picture_goals" "$work" >"$work/figures"
figure() { awk -v name="$1" '$1 == name { print $2 }' "$work/figures"; }

# Each picture from the top-left cell with the cursor kept at its right, as barnvent sends it.
for form in every lit; do
    for _ in $(seq "$pictures"); do
        printf '\033[H\033[?8452h'
        cat "$work/sixel-$form.six"
        printf '\033[?8452l'
    done >"$work/$form.stream"
done

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

ticks_per_second=$(getconf CLK_TCK)
# The user and system time of a process so far, in clock ticks.
ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# xterm's processor time for the stream of FORM, in milliseconds per picture.
xterm_time() {
    local form=$1 run_dir
    run_dir=$(mktemp -d -p "$work")
    # The cells black, then the stream when told; the shell does the waiting, not xterm.
    xterm -ti vt340 -geometry 80x25+0+0 -fn 6x13 -fa "" -e sh -c \
        'printf "\033[?1049h\033[40m\033[H\033[J"; touch "$1/ready"; while [ ! -e "$1/go" ]; do sleep 0.05; done;
         cat "$2"; touch "$1/done"; exec sleep 600' sh "$run_dir" "$work/$form.stream" &
    local pid=$!
    for _ in $(seq 200); do [ -e "$run_dir/ready" ] && break; sleep 0.05; done
    sleep 0.5
    local before after last
    before=$(ticks_of "$pid")
    touch "$run_dir/go"
    for _ in $(seq 1200); do [ -e "$run_dir/done" ] && break; sleep 0.05; done
    # The last of the stream drawn: xterm's time stops growing.
    last=-1
    after=$(ticks_of "$pid")
    while [ "$after" != "$last" ]; do
        last=$after
        sleep 0.3
        after=$(ticks_of "$pid")
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    awk -v t="$((after - before))" -v hz="$ticks_per_second" -v n="$pictures" 'BEGIN { printf "%.3f", t * 1000 / hz / n }'
}

every_times=()
lit_times=()
for _ in $(seq "$runs"); do
    every_times+=("$(xterm_time every)")
    lit_times+=("$(xterm_time lit)")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
every_ms=$(median "${every_times[@]}")
lit_ms=$(median "${lit_times[@]}")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
echo "### The pictures the terminal is sent, and its own processor time for them"
echo
echo "xterm $(xterm -version | sed 's/.*(//; s/).*//') -ti vt340, cells of 6x13 pixels, under Xvfb: the median of" \
    "$runs runs of $pictures pictures each (the processor time of the xterm process, from /proc)."
echo
echo "| Figure | before | now | now / before | goal |"
echo "|---|---|---|---|---|"
echo "| kitty: bytes of the picture's commands when the graph is shown again unchanged (after the change menu) | $(figure kitty_whole_bytes) (sent whole) | $(figure kitty_again_bytes) (placed again) | $(ratio "$(figure kitty_again_bytes)" "$(figure kitty_whole_bytes)") | at most 200 |"
echo "| Sixel: bytes of the default dairy graph (cells of 8x16 pixels, 24 rows) | $(figure sixel_every_bytes) (every pixel painted) | $(figure sixel_lit_bytes) (lit pixels only) | $(ratio "$(figure sixel_lit_bytes)" "$(figure sixel_every_bytes)") | at most 12000 |"
echo "| Sixel: xterm's processor time per picture (6x13 cells, 24 rows; ${every_times[*]} / ${lit_times[*]} ms) | $every_ms ms | $lit_ms ms | $(ratio "$lit_ms" "$every_ms") | at most 0.75 |"
