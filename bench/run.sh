#!/bin/bash
# Builds barnvent's benchmarks, runs them and writes their figures as Markdown to
# docs/benchmarks.md: the machine they ran on, then one section for each benchmark.
#
#   bench/run.sh                          build with the bench preset (build/bench), then run
#   bench/run.sh DIR                      configure and build the same in DIR, then run
#   bench/run.sh --no-build DIR           run what is built in DIR
#   --out FILE                            write FILE instead of docs/benchmarks.md (- for standard output)
#   --only SECTION                        run one section only (printed to standard output)
#
# A new benchmark is a function below that prints its section (a "##" heading, what it measures,
# then its tables under "###" headings), its program in `targets` (and in bench/CMakeLists.txt's
# bench-report) and its function's name in `sections`.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=yes
out=$source_dir/docs/benchmarks.md
only=
build_dir=
while [ $# -gt 0 ]; do
    case $1 in
    --no-build) build=no ;;
    --out) out=${2:?--out wants a file}; shift ;;
    --only) only=${2:?--only wants a section}; out=- ; shift ;;
    *) build_dir=$1 ;;
    esac
    shift
done

# The programs the sections run.
targets=(barnvent barnvent-render graph_bench terminal_bench picture_references png_levels output_size render_memory
    picture_goals key_times)

# Google Benchmark's figures as the median of 5 repetitions.
google_benchmark() {
    "$build_dir/bench/$1" --benchmark_repetitions=5 --benchmark_min_time=0.2 --benchmark_min_warmup_time=0.3 \
        --markdown 2>/dev/null
}

# Each section: its heading, what it measures, then its program's tables.
graph_and_frames() {
    cat <<'TEXT'
## Graph drawing and the terminal device's frames

`graph_bench` (Google Benchmark): one whole drawing of the ventilation graph into the bitmap
(frame, axes, the three lines, the intersection, the data panel) for the default dairy, swine,
hen and other-animal herds. The herd comes from a scripted run through the real entry screens,
and every drawing is checked against that run's graph. `drawGraph/dairy/...` times the steps of
the dairy drawing one by one over the drawn screen (the frame, the model with its two sweeps and
the intersection search, the lines, the text and panel), to show where the time goes.

`terminal_bench` (Google Benchmark): the terminal device's encoders (text cells, braille cells,
the Sixel picture at 640x384 for cells of 8x16 pixels, kitty's PNG), and a real `TerminalDevice`
on a pseudo-terminal presenting one frame: two text screens in turn, one typed digit, and two
graphs in turn (dairy and swine) in the text fallback, as Sixel and as kitty graphics;
`same_graph` presents an unchanged graph again. The pseudo-terminal answers the start-up
questions as the terminal in question would (`ESC [ ? 62 ; 4 ; 22 c` for Sixel,
`ESC _ G i=31 ; OK ESC \` for kitty, `ESC [ 6 ; 16 ; 8 t` for the cell size) and counts the bytes
written.

TEXT
    echo "### Graph drawing and the terminal device's frames (Google Benchmark, median of 5)"
    echo
    google_benchmark graph_bench
    google_benchmark terminal_bench | tail -n +3
    echo
}

picture_references() {
    cat <<'TEXT'
## Pictures beside general-purpose encoders

`picture_references`: the Sixel and kitty pictures of the default dairy graph beside what
general-purpose encoders make of the same pixels, in one run: libsixel (Debian `libsixel-dev`,
linked by the benchmarks only) encoding the pixels of our Sixel picture, decoded back, in the same
two colours with its smallest-output setting (`img2sixel -E size`), and libpng writing the 640x200
bitmap as a 1-bit PNG at zlib's level 9; bytes and time of each, and ours as a ratio of theirs.

TEXT
    "$build_dir/bench/picture_references"
}

png_levels() {
    cat <<'TEXT'
## PNG packing levels

`png_levels`: the PNGs barnvent writes (the kitty picture of the default dairy graph, and
barnvent-render's files of that graph and of the title screen at its default scale) packed by
libdeflate at each of its levels, bytes and time; the levels the program uses are marked.

TEXT
    "$build_dir/bench/png_levels"
}

real_program() {
    cat <<'TEXT'
## The real program on a pseudo-terminal

`output_size`: the real `barnvent` binary on a pseudo-terminal of 80x25 with
`TERM=xterm-256color`, typing a default dairy run key by key, each key once the program waits for
the next. For each step it counts the bytes sent and compares them with the least the change
needs: the changed cells written with the fewest cursor moves, erases and colour changes (a
blank's text colour does not count), or a clear and the cells left, whichever is shorter; plus
the picture, as the device encodes it, when the picture changed. It also measures the time from
each key to the last byte of the answer, the peak resident size (`ru_maxrss`) of a whole run and
of a run with 1,000 redraws, the processor time (user and system) of 300 redraws (`y` at the
graph, `n` at the change menu: the run with them less the same run without) against the text
fallback's, and the start-up time from `fork` to the last byte of the title screen on terminals
that answer the start-up questions and on one that answers nothing.

TEXT
    "$build_dir/bench/output_size" "$build_dir/barnvent"
}

key_times() {
    cat <<'TEXT'
## How soon Esc and Ctrl+C act

`key_times`: the real `barnvent` binary on a pseudo-terminal of 80x25 with
`TERM=xterm-256color`, typing into the first building value. Esc, which clears the number being
typed, is timed from its byte to the last byte of the cleared line, beside a digit's echo, each
typed once the program waits for the next key. A lone Esc acts once 50 ms pass without a byte
after it (ncurses' `ESCDELAY` and the answer filter's wait for a sequence's next byte, counted
from the same Esc): the bytes of a terminal's report or key sequence follow their Esc at once.
Then 100,000 digits are pasted (the line holds 126, so the rest ring the bell) and Ctrl+C is
typed as soon as the terminal has taken the paste; it is timed from its byte to the end of the
program.

TEXT
    "$build_dir/bench/key_times" "$build_dir/barnvent"
}

render_memory() {
    cat <<'TEXT'
## barnvent-render on long key scripts

`render_memory`: `barnvent-render --every` on key scripts of 1,000 and 10,000 keys (PNG files)
and 100,000 keys (text files): the peak resident size and time of each run and the screens
written. `BARNVENT_RENDER_BEFORE=PATH bench/run.sh` measures an older `barnvent-render` beside it,
up to 10,000 keys.

TEXT
    "$build_dir/bench/render_memory" "$build_dir/barnvent-render" ${BARNVENT_RENDER_BEFORE:+--before "$BARNVENT_RENDER_BEFORE"}
    echo
}

x_terminals() {
    cat <<'TEXT'
## What the pictures cost a real terminal

`pictures_in_x_terminals.sh`: xterm as a VT340 in an 80x25 window under a virtual X server is
sent the Sixel picture of the default dairy graph again and again over cells cleared to black, as
barnvent sends it, and the processor time xterm spends on it is read from /proc; with it the
pictures' bytes and the kitty picture's bytes of an unchanged redraw, from `picture_goals`.

TEXT
    "$source_dir/bench/pictures_in_x_terminals.sh" "$build_dir"
}

web_page() {
    cat <<'TEXT'
## The web page in headless Chromium and Firefox ESR

`web_page.mjs`: serves the built page (`build/web/site/`, from `cmake --workflow --preset web`) on
127.0.0.1 and measures it in Debian's headless Chromium and Firefox ESR, driven by puppeteer-core
from `tests/web` (`npm ci` there): the size of its files; the time from navigation to the title
screen on the canvas; a key to its shown frame as each browser's own Event Timing has it, over a
default dairy run typed key by key, beside a bare page's key in the same browser; the time the
page's thread spends on a whole default dairy run played into a fresh page (and again in the same
page), beside barnvent-render's processor time for the same keys natively, by `perf stat`; and
the longest the page's thread is busy while the largest session the key-script bounds allow
plays.

`web_random_sessions.mjs` (run by hand, not here): barnvent-fuzz's seeded random sessions typed
into the page key by key or played into it, in both browsers, each compared with
barnvent-render's run of the same keys: every graph table, the Save numbers file, the exit code
and the final screen.

How the page's files came down to their size, build by build: [page-size.md](page-size.md).

TEXT
    if [ ! -d "$source_dir/build/web/site" ] || [ ! -d "$source_dir/tests/web/node_modules" ]; then
        echo "Not measured: build the page (\`cmake --workflow --preset web\`) and run \`npm ci\` in"
        echo "\`tests/web\` first."
        echo
        return
    fi
    echo "### The page's files and speed"
    echo
    node "$source_dir/bench/web_page.mjs" "$source_dir/build/web/site" "$build_dir/barnvent-render"
    echo
}

sections=(graph_and_frames picture_references png_levels real_program key_times render_memory x_terminals web_page)

if [ -z "$build_dir" ]; then
    build_dir=$source_dir/build/bench
    preset=yes
else
    preset=no
fi
if [ "$build" = yes ]; then
    if [ "$preset" = yes ]; then
        (cd "$source_dir" && cmake --workflow --preset bench) >&2
    else
        cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBARNVENT_BENCH=ON \
            -DBARNVENT_TESTS=OFF >&2
        cmake --build "$build_dir" --target "${targets[@]}" >&2
    fi
fi

# Benchmarks run in the terminal device's own conditions, not through a multiplexer.
unset TMUX STY

if [ -n "$only" ]; then
    [[ " ${sections[*]} " == *" $only "* ]] || { echo "no section $only; there are: ${sections[*]}" >&2; exit 2; }
    "$only"
    exit 0
fi

report() {
    local memory_kib
    memory_kib=$(awk '/^MemTotal:/ { print $2 }' /proc/meminfo)
    echo "# Benchmarks"
    echo
    echo "Written by \`bench/run.sh\`; do not edit by hand, run it again. Times vary from run to run on a"
    echo "machine shared with other work (the same benchmark has taken up to twice as long); the byte"
    echo "counts are the same on every run."
    echo
    echo "Measured on $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) cores, \
$((memory_kib / 1024 / 1024)) GiB of memory; $(uname -sr); $(c++ --version | head -n 1)."
    echo
    for section in "${sections[@]}"; do
        "$section"
    done
}

if [ "$out" = - ]; then
    report
else
    trap 'rm -f "$out.new"' EXIT
    report >"$out.new"
    mv "$out.new" "$out"
    echo "bench/run.sh: wrote $out" >&2
fi
