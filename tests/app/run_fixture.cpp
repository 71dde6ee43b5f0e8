#include "run_fixture.h"

#include "console/cp437.h"

namespace barnvent {

std::string graphicsRowText(const GraphicsScreen& screen, int row, int col, int count) {
    std::string out;
    for (int c = col; c < col + count && c <= textColumns; ++c) {
        out += screen.cellShowsText(c, row) ? utf8(cp437ToUnicode(screen.textAt(c, row))) : std::string(".");
    }
    return out;
}

} // namespace barnvent
