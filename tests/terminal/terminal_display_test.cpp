// The screen side of the terminal device on its own: ncurses on a pseudo-terminal in this
// process, the display writing to it, and the test reading what the terminal is sent.

#include "console/text_screen.h"
#include "terminal/terminal_display.h"
#include "terminal/terminal_kitty.h"
#include "tests/terminal/check_picture.h"
#include "tests/terminal/screen_model.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <curses.h>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace barnvent {
namespace {

// ncurses started on a pseudo-terminal of the given size, with everything the terminal is sent
// collected as it comes, so that no write waits for a reader.
class PseudoTerminal {
public:
    PseudoTerminal(int columns, int rows) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("no pty");
        termios modes{};
        ::tcgetattr(slave_, &modes);
        ::cfmakeraw(&modes);
        ::tcsetattr(slave_, TCSANOW, &modes);
        reader_ = std::thread([this] { collect(); });
        out_ = ::fdopen(::dup(slave_), "w");
        in_ = ::fdopen(::dup(slave_), "r");
        screen_ = newterm("xterm-256color", out_, in_);
        if (screen_ == nullptr) throw std::runtime_error("no terminal description for xterm-256color");
        set_term(screen_);
    }
    ~PseudoTerminal() {
        endwin();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
        ::close(slave_);
        stop_ = true;
        reader_.join();
        ::close(master_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int terminalFd() const { return slave_; }

    void resize(int columns, int rows) const {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(slave_, TIOCSWINSZ, &size);
    }

    // What the terminal was sent since the last call: a mark is sent after it, and everything
    // before the mark is what came before.
    std::string takeSent() {
        static constexpr std::string_view mark = "\x1b]9999;sent\x07";
        if (::write(slave_, mark.data(), mark.size()) != static_cast<ssize_t>(mark.size()))
            throw std::runtime_error("cannot write to the pty");
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return sent_.find(mark) != std::string::npos; });
        const std::size_t at = sent_.find(mark);
        std::string sent = sent_.substr(0, at);
        sent_.erase(0, at + mark.size());
        return sent;
    }

private:
    void collect() {
        char buffer[4096];
        while (!stop_) {
            pollfd watched{master_, POLLIN, 0};
            if (::poll(&watched, 1, 10) <= 0) continue;
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got <= 0) continue;
            const std::lock_guard lock(mutex_);
            sent_.append(buffer, static_cast<std::size_t>(got));
            arrived_.notify_all();
        }
    }

    int master_ = -1;
    int slave_ = -1;
    FILE* out_ = nullptr;
    FILE* in_ = nullptr;
    SCREEN* screen_ = nullptr;
    std::thread reader_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::string sent_;
};

GraphicsScreen checkScreen() {
    GraphicsScreen screen;
    screen.open();
    drawCheckPicture(screen);
    return screen;
}

TextScreen textWith(const char* text) {
    TextScreen screen;
    for (int i = 0; text[i] != '\0'; ++i) screen.at(i + 1, 1).ch = static_cast<std::uint8_t>(text[i]);
    return screen;
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

struct DisplayOnPty : ::testing::Test {
    PseudoTerminal terminal{80, 25};
    TerminalDisplay display{terminal.terminalFd(), PictureMode::kitty, CellPixels{8, 16}};
    const CursorState hidden{1, 1, false};

    DisplayOnPty() {
        display.startText(ColourDepth::direct, false, TerminalCharset::utf8());
        display.repaint();
        terminal.takeSent();
    }
};

TEST_F(DisplayOnPty, ShowsTheGraphAsAKittyPictureTakesItAwayForTextAndPlacesItAgain) {
    display.want(checkScreen(), hidden);
    display.show(false);
    const std::string graph = terminal.takeSent();
    EXPECT_TRUE(contains(graph, "\x1b_Ga=T,f=100")) << "the picture is sent whole";

    display.want(textWith("Which Is Your Choice"), hidden);
    display.show(false);
    const std::string text = terminal.takeSent();
    EXPECT_TRUE(contains(text, kittyHidePicture()));
    EXPECT_TRUE(contains(text, "Which Is Your Choice"));

    display.want(checkScreen(), hidden);
    display.show(false);
    const std::string again = terminal.takeSent();
    EXPECT_TRUE(contains(again, kittyPlacePicture()));
    EXPECT_FALSE(contains(again, "a=T")) << "the picture the terminal keeps is not sent again";
}

TEST_F(DisplayOnPty, AScreenShownAgainUnchangedSendsNothing) {
    for (int shown = 0; shown < 2; ++shown) {
        display.want(textWith("The Ventilation Rate"), hidden);
        display.show(false);
        const std::string sent = terminal.takeSent();
        if (shown == 0) {
            EXPECT_TRUE(contains(sent, "The Ventilation Rate"));
        } else {
            EXPECT_EQ(sent, "");
        }
    }
}

TEST_F(DisplayOnPty, ATooSmallWindowShowsTheNoticeAndNoPictureUntilItIsLargeEnough) {
    display.want(checkScreen(), hidden);
    display.show(false);
    terminal.takeSent();

    terminal.resize(60, 20);
    display.handleResize(true);
    EXPECT_TRUE(display.windowTooSmall());
    const std::string small = terminal.takeSent();
    EXPECT_TRUE(contains(small, kittyHidePicture()));
    EXPECT_TRUE(contains(small, "barnvent needs a terminal of at least 80x25"));
    display.want(checkScreen(), hidden);
    display.show(false);
    EXPECT_FALSE(contains(terminal.takeSent(), "\x1b_G")) << "no picture while the notice shows";

    terminal.resize(80, 25);
    display.handleResize(true);
    EXPECT_FALSE(display.windowTooSmall());
    EXPECT_TRUE(contains(terminal.takeSent(), "\x1b_Ga=T,f=100")) << "the picture comes back, sent whole";
}

TEST_F(DisplayOnPty, TheNoticeIsBrokenAtTheBlanksIntoLinesAsWideAsTheWindowAndNoWider) {
    // Among them windows where a line of the notice fills its row to the last column exactly.
    struct Case {
        int columns;
        int rows;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {74, 20, {"barnvent needs a terminal of at least 80x25 characters; this one is 74x20."}},
        {60, 20, {"barnvent needs a terminal of at least 80x25 characters; this", "one is 60x20."}},
        {40, 20, {"barnvent needs a terminal of at least", "80x25 characters; this one is 40x20."}},
        {20, 10, {"barnvent needs a", "terminal of at least", "80x25 characters;", "this one is 20x10."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        terminal.resize(c.columns, c.rows);
        display.handleResize(true);
        ASSERT_TRUE(display.windowTooSmall());
        // The notice is painted on a cleared screen, so that the window shows it alone.
        ScreenModel window(c.columns, c.rows, false);
        window.feed(terminal.takeSent());
        for (int row = 1; row <= c.rows; ++row) {
            const std::string expected = static_cast<std::size_t>(row) <= c.lines.size()
                                             ? c.lines[static_cast<std::size_t>(row) - 1]
                                             : "";
            const std::size_t blanks = static_cast<std::size_t>(c.columns) - expected.size();
            EXPECT_EQ(window.rowText(row), expected + std::string(blanks, ' ')) << row;
        }
        EXPECT_EQ(window.unknown(), std::vector<std::string>{});
    }
}

TEST(DisplayOnPtyInSixel, TextWrittenAfterAPictureSetsItsOwnColours) {
    // The picture goes with the colours reset, so the row below it in characters, written after
    // the picture, cannot go on in the colours it had before: a key echoed there is bright white
    // on black like the rest of the row.
    PseudoTerminal terminal(80, 25);
    TerminalDisplay display(terminal.terminalFd(), PictureMode::sixel, CellPixels{8, 16}, true);
    display.startText(ColourDepth::sixteen, false, TerminalCharset::utf8());
    display.repaint();
    ScreenModel window(80, 25, false);
    window.feed(terminal.takeSent());
    const CursorState hidden{1, 1, false};

    GraphicsScreen graph = checkScreen();
    graph.drawTextRow(1, 25, "Do You Wish to Change Conditions <y/n>?");
    display.want(graph, hidden);
    display.show(false);
    const std::string first = terminal.takeSent();
    ASSERT_TRUE(contains(first, "\x1bP")) << "the graph is shown as a Sixel picture";
    window.feed(first);
    EXPECT_EQ(window.at(1, 25).fg, 15);

    graph.drawTextRow(41, 25, "y");
    display.want(graph, hidden);
    display.show(false);
    window.feed(terminal.takeSent());
    EXPECT_EQ(window.at(41, 25).ch, U'y');
    EXPECT_EQ(window.at(41, 25).fg, 15) << "the key is not bright white";
    EXPECT_EQ(window.at(41, 25).bg, 0) << "the key is not on black";
}

} // namespace
} // namespace barnvent
