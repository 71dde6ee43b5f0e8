// The terminal device's work for one frame: its pure encoders (text cells, braille cells, the
// Sixel and kitty pictures), and whole presentations by a TerminalDevice on a pseudo-terminal that
// plays a terminal with or without pictures, counting the bytes each frame writes. Each
// presentation benchmark shows two screens in turn, so that every frame changes the screen.
#include "bench/bench_screens.h"
#include "bench/markdown_reporter.h"
#include "bench/pty_terminal.h"
#include "terminal/terminal_cells.h"
#include "terminal/terminal_device.h"
#include "terminal/terminal_kitty.h"
#include "terminal/terminal_sixel.h"
#include "tests/support/kitty_commands.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string_view>

namespace barnvent {
namespace {

// The screens the benchmarks show, from scripted runs of the program.
struct Screens {
    PresentedFrame title = screenAfter("");
    PresentedFrame changeMenu = screenAfter(keysToGraph(Herd::dairy) + "y");
    PresentedFrame entry = screenAfter(keysToBuildingEntry());
    PresentedFrame entryWithDigit = screenAfter(keysToBuildingEntry() + "1");
    PresentedFrame dairyGraph = screenAfter(keysToGraph(Herd::dairy));
    PresentedFrame swineGraph = screenAfter(keysToGraph(Herd::swine));
};

const Screens& screens() {
    static const Screens all;
    return all;
}

void textCells(benchmark::State& state) {
    const TextScreen& screen = screens().title.text();
    for (auto _ : state) benchmark::DoNotOptimize(cellsForText(screen));
}
BENCHMARK(textCells);

void brailleCells(benchmark::State& state) {
    const GraphicsScreen& screen = screens().dairyGraph.graphics();
    for (auto _ : state) benchmark::DoNotOptimize(cellsForPicture(screen, PictureMode::braille));
}
BENCHMARK(brailleCells);

void sixelPicture(benchmark::State& state, SixelPixels pixels) {
    // The picture of the top 24 rows on cells of 8x16 pixels, as the device sends it on a
    // terminal of 25 rows.
    const GraphicsScreen& screen = screens().dairyGraph.graphics();
    const PictureLayout layout = sixelPictureLayout({answeredCellWidth, answeredCellHeight}, textRows - 1);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string sixel = encodeSixel(screen, layout, pixels);
        bytes += sixel.size();
        benchmark::DoNotOptimize(sixel.data());
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(sixelPicture, lit, SixelPixels::litOnly)->Name("sixelPicture/lit_pixels_only");
BENCHMARK_CAPTURE(sixelPicture, every, SixelPixels::every)->Name("sixelPicture/every_pixel");

void kittyPicture(benchmark::State& state) {
    const GraphicsScreen& screen = screens().dairyGraph.graphics();
    const PictureLayout layout = kittyPictureLayout({answeredCellWidth, answeredCellHeight});
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string kitty = kittyShowPicture(screen, layout);
        bytes += kitty.size();
        benchmark::DoNotOptimize(kitty.data());
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(kittyPicture);

void present(TerminalDevice& device, const PresentedFrame& frame) {
    if (frame.isGraphics()) {
        device.present(frame.graphics(), frame.cursor);
    } else {
        device.present(frame.text(), frame.cursor);
    }
}

// A TerminalDevice on a pseudo-terminal of the given kind shows the two screens in turn.
void presentInTurn(benchmark::State& state, TerminalKind kind, const PresentedFrame& first,
                   const PresentedFrame& second) {
    const PtyTerminal terminal(kind);
    std::size_t bytes = 0;
    {
        const StdioOnPty stdio(terminal);
        TerminalDevice device;
        // Both screens once, so that the first frame measured is already a change.
        present(device, second);
        present(device, first);
        terminal.settle();
        const std::size_t before = terminal.bytesRead();
        bool even = true;
        for (auto _ : state) {
            present(device, even ? second : first);
            even = !even;
        }
        terminal.settle();
        bytes = terminal.bytesRead() - before;
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

void presentText(benchmark::State& state) {
    presentInTurn(state, TerminalKind::characters, screens().title, screens().changeMenu);
}
BENCHMARK(presentText)->Name("present/text/title_and_change_menu");

void presentTypedDigit(benchmark::State& state) {
    presentInTurn(state, TerminalKind::characters, screens().entry, screens().entryWithDigit);
}
BENCHMARK(presentTypedDigit)->Name("present/text/one_typed_digit");

void presentGraph(benchmark::State& state, TerminalKind kind) {
    presentInTurn(state, kind, screens().dairyGraph, screens().swineGraph);
}
BENCHMARK_CAPTURE(presentGraph, braille, TerminalKind::characters)->Name("present/graph/text_fallback");
BENCHMARK_CAPTURE(presentGraph, sixel, TerminalKind::sixel)->Name("present/graph/sixel");
BENCHMARK_CAPTURE(presentGraph, kitty, TerminalKind::kitty)->Name("present/graph/kitty");

void presentSameGraph(benchmark::State& state, TerminalKind kind) {
    presentInTurn(state, kind, screens().dairyGraph, screens().dairyGraph);
}
BENCHMARK_CAPTURE(presentSameGraph, braille, TerminalKind::characters)
    ->Name("present/same_graph/text_fallback");
BENCHMARK_CAPTURE(presentSameGraph, sixel, TerminalKind::sixel)->Name("present/same_graph/sixel");
BENCHMARK_CAPTURE(presentSameGraph, kitty, TerminalKind::kitty)->Name("present/same_graph/kitty");

// The graph redrawn unchanged after the change menu, as menu item n does: kitty keeps the
// picture, so only the text of the two screens and a placement go, not the picture.
void presentGraphAfterMenu(benchmark::State& state) {
    PtyTerminal terminal(TerminalKind::kitty, true);
    std::size_t bytes = 0;
    std::size_t pictureBytes = 0;
    std::int64_t graphs = 0;
    {
        const StdioOnPty stdio(terminal);
        TerminalDevice device;
        present(device, screens().dairyGraph);
        present(device, screens().changeMenu);
        terminal.settle();
        const std::size_t before = terminal.bytesRead();
        static_cast<void>(terminal.takeBytes());
        for (auto _ : state) {
            present(device, screens().dairyGraph);
            present(device, screens().changeMenu);
            ++graphs;
        }
        terminal.settle();
        bytes = terminal.bytesRead() - before;
        pictureBytes = kittyCommandBytes(terminal.takeBytes());
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
    // The picture's part: the placement, and the hiding for the menu.
    state.counters["picture_bytes"] = benchmark::Counter(
        static_cast<double>(pictureBytes) / static_cast<double>(std::max<std::int64_t>(graphs, 1)));
}
BENCHMARK(presentGraphAfterMenu)->Name("present/graph_after_change_menu/kitty");

} // namespace
} // namespace barnvent

int main(int argc, char** argv) {
    return barnvent::runBenchmarks(argc, argv);
}
