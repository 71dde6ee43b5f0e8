// The pictures of the default dairy graph as the terminal device sends them, for
// bench/pictures_in_x_terminals.sh, and what they cost in bytes:
//
//   picture_goals DIR
//
// writes DIR/sixel-every.six and DIR/sixel-lit.six, the Sixel picture of the graph on xterm's
// default cells of 6x13 pixels over the top 24 rows (an 80x25 window), every pixel painted and
// only the lit ones, and prints lines of NAME VALUE:
//   sixel_every_bytes, sixel_lit_bytes   the same two pictures on cells of 8x16 pixels
//   kitty_whole_bytes                    the kitty picture of the graph, sent whole
//   kitty_again_bytes                    the kitty commands of the graph shown again unchanged
//                                        after the change menu, by a TerminalDevice on a
//                                        pseudo-terminal that answers as kitty
#include "bench/bench_screens.h"
#include "bench/pty_terminal.h"
#include "terminal/terminal_device.h"
#include "terminal/terminal_kitty.h"
#include "terminal/terminal_sixel.h"
#include "tests/support/kitty_commands.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace barnvent {
namespace {

constexpr CellPixels xtermCell{6, 13};
constexpr CellPixels answeredCell{answeredCellWidth, answeredCellHeight};

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::size_t kittyBytesOfGraphAgain(const PresentedFrame& graph, const PresentedFrame& menu) {
    PtyTerminal terminal(TerminalKind::kitty, true);
    std::string graphAgain;
    {
        const StdioOnPty stdio(terminal);
        TerminalDevice device;
        device.present(graph.graphics(), graph.cursor);
        device.present(menu.text(), menu.cursor);
        terminal.settle();
        static_cast<void>(terminal.takeBytes());
        device.present(graph.graphics(), graph.cursor);
        terminal.settle();
        graphAgain = terminal.takeBytes();
    }
    return kittyCommandBytes(graphAgain);
}

int run(const std::string& dir) {
    const std::string toGraph = keysToGraph(Herd::dairy);
    const PresentedFrame graph = screenAfter(toGraph);
    const PresentedFrame menu = screenAfter(toGraph + "y");
    const GraphicsScreen& screen = graph.graphics();
    const PictureLayout xtermLayout = sixelPictureLayout(xtermCell, textRows - 1);
    writeFile(dir + "/sixel-every.six", encodeSixel(screen, xtermLayout, SixelPixels::every));
    writeFile(dir + "/sixel-lit.six", encodeSixel(screen, xtermLayout, SixelPixels::litOnly));
    const PictureLayout layout = sixelPictureLayout(answeredCell, textRows - 1);
    std::printf("sixel_every_bytes %zu\n", encodeSixel(screen, layout, SixelPixels::every).size());
    std::printf("sixel_lit_bytes %zu\n", encodeSixel(screen, layout, SixelPixels::litOnly).size());
    std::printf("kitty_whole_bytes %zu\n", kittyShowPicture(screen, kittyPictureLayout(answeredCell)).size());
    std::printf("kitty_again_bytes %zu\n", kittyBytesOfGraphAgain(graph, menu));
    return 0;
}

} // namespace
} // namespace barnvent

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_goals DIR\n");
        return 2;
    }
    return barnvent::run(argv[1]);
}
