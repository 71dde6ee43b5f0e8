#!/bin/bash
# Builds barnvent's benchmarks and prints all their figures as Markdown: the Google benchmarks
# (graph drawing, the terminal device's encoders and frames; median of 5 repetitions), our
# pictures beside libsixel's and libpng's of the same pixels, then the real program on a
# pseudo-terminal (bytes per step against the least each step needs, peak resident size, the
# processor time of redraws, start-up time), barnvent-render --every's peak resident size
# on long key scripts, and last what the graph's pictures cost xterm itself under a virtual X
# server (pictures_in_x_terminals.sh).
#
#   bench/run.sh                  build with the bench preset (build/bench), then run
#   bench/run.sh DIR              configure and build the same in DIR, then run
#   bench/run.sh --no-build DIR   run what is built in DIR
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=yes
if [ "${1:-}" = "--no-build" ]; then
    build=no
    shift
fi
build_dir=${1:-$source_dir/build/bench}

if [ "$build" = yes ]; then
    if [ $# -eq 0 ]; then
        (cd "$source_dir" && cmake --workflow --preset bench) >&2
    else
        cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBARNVENT_BENCH=ON \
            -DBARNVENT_TESTS=OFF >&2
        cmake --build "$build_dir" --target barnvent barnvent-render graph_bench terminal_bench picture_references \
            png_levels output_size render_memory picture_goals >&2
    fi
fi

# Benchmarks run in the terminal device's own conditions, not through a multiplexer.
unset TMUX STY

memory_kib=$(awk '/^MemTotal:/ { print $2 }' /proc/meminfo)
echo "## Benchmarks"
echo
echo "Measured on $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) cores, \
$((memory_kib / 1024 / 1024)) GiB of memory; $(uname -sr); $(c++ --version | head -n 1)."
echo
echo "### Graph drawing and the terminal device's frames (Google Benchmark, median of 5)"
echo
"$build_dir/bench/graph_bench" --benchmark_repetitions=5 --benchmark_min_time=0.2 --benchmark_min_warmup_time=0.3 --markdown 2>/dev/null
"$build_dir/bench/terminal_bench" --benchmark_repetitions=5 --benchmark_min_time=0.2 --benchmark_min_warmup_time=0.3 --markdown 2>/dev/null |
    tail -n +3
echo
"$build_dir/bench/picture_references"
"$build_dir/bench/png_levels"
"$build_dir/bench/output_size" "$build_dir/barnvent"
# BARNVENT_RENDER_BEFORE names an older barnvent-render to measure beside this one.
"$build_dir/bench/render_memory" "$build_dir/barnvent-render" ${BARNVENT_RENDER_BEFORE:+--before "$BARNVENT_RENDER_BEFORE"}
echo
"$source_dir/bench/pictures_in_x_terminals.sh" "$build_dir"
