#include "terminal/terminal_device.h"

#include "console/program_exit.h"
#include "console/text_screen.h"
#include "pixels/bitmap.h"
#include "pixels/graphics_screen.h"
#include "terminal/terminal_answers.h"
#include "terminal/terminal_cells.h"
#include "terminal/terminal_charset.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_kitty.h"
#include "terminal/terminal_late_answers.h"
#include "terminal/terminal_picture_layout.h"
#include "terminal/terminal_query.h"
#include "terminal/terminal_signals.h"
#include "terminal/terminal_sixel.h"
#include "terminal/terminal_text_writer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <cwchar>
#include <deque>
#include <initializer_list>
#include <langinfo.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

namespace barnvent {

namespace {

// Long enough for a terminal across a network, short enough that nobody waits on it.
constexpr auto answerLimit = std::chrono::milliseconds(500);
// How long a lone Escape waits for the rest of a key's sequence.
constexpr int escapeDelayMs = 100;
// How long the start of a late answer waits for its rest before it counts as keys.
constexpr auto lateAnswerRestLimit = std::chrono::milliseconds(300);
constexpr int exitSignalBase = 128;

std::string environmentText(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

TerminalEnvironment readEnvironment() {
    TerminalEnvironment environment;
    environment.term = environmentText("TERM");
    environment.termProgram = environmentText("TERM_PROGRAM");
    environment.insideTmux = std::getenv("TMUX") != nullptr;
    environment.insideScreen = std::getenv("STY") != nullptr;
    return environment;
}

// The keys need the character handling of a UTF-8 locale: the user's where it is one, otherwise
// one that is (the terminal is then sent 7-bit bytes only). Only the character handling: numbers
// are written and read the same whatever the user's locale.
void useUtf8Characters() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        if (std::setlocale(LC_CTYPE, name) != nullptr) return;
    }
}

struct WindowSize {
    int columns = 0;
    int rows = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};

WindowSize windowSize(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
    return {size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

// A string capability of the terminal description without its padding, or the fallback where
// the description has none.
std::string capability(const char* name, std::string_view fallback) {
    const char* value = tigetstr(name);
    // terminfo marks a cancelled capability with the address -1.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return std::string(fallback);
    std::string text;
    for (const char* p = value; *p != '\0'; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            while (*p != '\0' && *p != '>') ++p;
            if (*p == '\0') break;
            continue;
        }
        text += *p;
    }
    return text;
}

// The notice broken into lines of at most `width` characters at the blanks.
std::vector<std::string> wrapWords(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
        if (!line.empty() && needed > static_cast<std::size_t>(width)) {
            lines.push_back(line);
            line.clear();
        }
        line += line.empty() ? word : " " + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool showsPixels(PictureMode mode) {
    return mode == PictureMode::kitty || mode == PictureMode::sixel;
}

} // namespace

std::string terminalTooSmallNotice(int columns, int rows) {
    return "barnvent needs a terminal of at least 80x25 characters; this one is " + std::to_string(columns) +
           "x" + std::to_string(rows) + ".";
}

struct TerminalDevice::State {
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void startCurses();
    std::string resetSequence() const;

    void show(bool full);
    bool wantsPixels() const { return wantedGraphics.has_value() && showsPixels(mode); }
    int pictureRows() const;
    TerminalCells cellsForGraphics(const GraphicsScreen& graphics) const;
    const PictureLayout& pictureLayout();
    const std::string& encodedPicture();
    void sendPicture();
    void removePicture();
    void handleResize(bool signalled);
    void repaint();
    void showNotice();

    void pump(bool block);
    void takeTerminalInput();
    void takeKeys(const std::vector<TerminalInput>& inputs);
    int heldAnswerWaitMs() const; // -1: as long as it takes
    void checkSignals();
    void stop();
    void takeTerminalAgain();
    [[noreturn]] void terminalGone() const;

    int inputFd = STDIN_FILENO;
    int outputFd = STDOUT_FILENO;
    TerminalSignals signals{STDIN_FILENO};
    PictureMode mode = PictureMode::braille;
    CellPixels cell;
    SCREEN* screen = nullptr;
    ColourDepth depth = ColourDepth::none;
    bool utf8Terminal = true;     // the user's locale is UTF-8, and so the terminal's characters
    std::string lineDrawingReady; // readies the terminal's line-drawing set
    std::optional<TerminalTextWriter> textWriter;
    std::deque<Key> keys;
    LateAnswerFilter lateAnswers;
    std::chrono::steady_clock::time_point answerHeldSince;
    bool waitForAnswerRest = false; // the held answer was cut off while the questions were read

    // What the program last presented.
    bool anyFrame = false;
    TerminalCells wanted;
    std::optional<GraphicsScreen> wantedGraphics; // when the graphics screen is showing
    CursorState wantedCursor;

    // What the terminal shows now (its text cells are the text writer's to know).
    bool drawnValid = false;
    bool pictureShown = false;
    Bitmap pictureDrawn;
    // How the screen maps onto the picture, for the cell size and rows it was worked out for.
    std::optional<PictureLayout> layout;
    CellPixels layoutCell;
    int layoutRows = 0;
    // The last picture encoded and the screen it shows: a graph drawn again unchanged (after the
    // change menu) is sent again without being encoded again.
    std::optional<GraphicsScreen> encodedScreen;
    std::string encoded;
    int pictureRowsDrawn = 0;
    bool tooSmall = false;
};

TerminalDevice::State::State() {
    utf8Terminal = localeIsUtf8();
    useUtf8Characters();
    const TerminalEnvironment environment = readEnvironment();
    TerminalAnswers answers;
    if (mayAskTerminal(environment)) {
        // The questions are asked on the alternate screen.
        signals.setResetSequence("\x1b[?1049l");
        answers = askTerminal(inputFd, outputFd, answerLimit);
    }
    const WindowSize size = windowSize(outputFd);
    cell = cellPixelsFrom(answers, size.columns, size.rows, size.pixelWidth, size.pixelHeight);
    mode = choosePictureMode(environment, answers, cell);
    for (const Key& key : keysOfTypedBytes(answers.typed)) keys.push_back(key);
    // The rest of an answer cut off by the time limit comes among the keys, however late: the
    // terminal sent it before anything the user types after it.
    for (const char byte : answers.unfinished)
        takeKeys(lateAnswers.take({OK, static_cast<unsigned char>(byte)}));
    takeKeys(lateAnswers.inputPaused());
    waitForAnswerRest = lateAnswers.holding();
    startCurses();
}

void TerminalDevice::State::startCurses() {
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        throw TerminalUnavailable("cannot use this terminal (TERM=" + environmentText("TERM") + ")");
    }
    set_term(screen);
    if (capability("cup", "").empty()) {
        // A terminal that cannot place the cursor cannot show a screen.
        endwin();
        delscreen(screen);
        screen = nullptr;
        throw TerminalUnavailable("this terminal cannot place the cursor (TERM=" + environmentText("TERM") +
                                  ")");
    }
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    set_escdelay(escapeDelayMs);
    if (has_colors()) {
        start_color();
        depth = colourDepthFor(COLORS, tigetflag("RGB") > 0, termname());
    }
    // Where the terminal erases in the current background, a row's trailing blanks go in one go.
    const TerminalCharset charset =
        utf8Terminal ? TerminalCharset::utf8()
                     : TerminalCharset::sevenBit(capability("acsc", ""), capability("smacs", ""),
                                                 capability("rmacs", ""), capability("enacs", ""));
    lineDrawingReady = charset.prepare();
    textWriter.emplace(depth, tigetflag("bce") > 0, charset);
    writeToTerminal(outputFd, lineDrawingReady);
    signals.setResetSequence(resetSequence());
    repaint();
}

std::string TerminalDevice::State::resetSequence() const {
    std::string bytes;
    if (mode == PictureMode::kitty) bytes += kittyDeletePicture();
    bytes += capability("sgr0", "\x1b[0m");
    bytes += capability("cnorm", "\x1b[?25h");
    bytes += capability("rmkx", "");
    bytes += capability("rmcup", "\x1b[?1049l");
    return bytes;
}

TerminalDevice::State::~State() {
    if (screen == nullptr) return;
    removePicture();
    // The text writer set colours and the cursor's visibility behind ncurses' back.
    std::fflush(stdout);
    writeToTerminal(outputFd, capability("sgr0", "\x1b[0m") + capability("cnorm", "\x1b[?25h"));
    endwin();
    delscreen(screen);
}

void TerminalDevice::State::show(bool full) {
    if (!anyFrame || tooSmall) return;
    if (wantedGraphics) wanted = cellsForGraphics(*wantedGraphics);
    if (pictureShown && (full || !wantsPixels())) {
        removePicture();
        full = true;
    }
    if (!drawnValid) full = true;
    // Whatever ncurses still holds goes first; the cells follow as the text writer's update.
    std::fflush(stdout);
    writeToTerminal(outputFd, textWriter->update(wanted, wantedCursor, full));
    drawnValid = true;
    if (wantsPixels() &&
        (!pictureShown || !(wantedGraphics->bitmap() == pictureDrawn) || pictureRows() != pictureRowsDrawn)) {
        sendPicture();
    }
}

int TerminalDevice::State::pictureRows() const {
    // A Sixel picture that reaches the terminal's last row scrolls the screen as the cursor moves
    // on below it, or is cut short, by terminal: on a terminal of just 25 rows it covers the
    // first 24, and the last row is shown in characters.
    return mode == PictureMode::sixel && LINES <= textRows ? textRows - 1 : textRows;
}

TerminalCells TerminalDevice::State::cellsForGraphics(const GraphicsScreen& graphics) const {
    return cellsForPicture(graphics, mode, pictureRows());
}

const PictureLayout& TerminalDevice::State::pictureLayout() {
    const int rows = pictureRows();
    if (!layout || layoutCell != cell || layoutRows != rows) {
        layout = mode == PictureMode::kitty ? kittyPictureLayout(cell) : sixelPictureLayout(cell, rows);
        layoutCell = cell;
        layoutRows = rows;
        encodedScreen.reset();
    }
    return *layout;
}

const std::string& TerminalDevice::State::encodedPicture() {
    const PictureLayout& shape = pictureLayout();
    if (!encodedScreen || !(*encodedScreen == *wantedGraphics)) {
        encoded = mode == PictureMode::kitty ? kittyShowPicture(*wantedGraphics, shape)
                                             : encodeSixel(*wantedGraphics, shape);
        encodedScreen = wantedGraphics;
    }
    return encoded;
}

void TerminalDevice::State::sendPicture() {
    // The picture goes where ncurses has finished, from the top-left cell, with the cursor saved
    // and put back, so that ncurses' idea of the screen stays right. The colours are reset
    // before the cursor is saved: some terminals bring the saved colours back on leaving the
    // alternate screen, into the shell.
    std::string bytes = "\x1b[0m\x1b"
                        "7\x1b[1;1H";
    if (mode == PictureMode::kitty) {
        bytes += encodedPicture();
    } else {
        // The cursor stays at the right of the picture where the terminal can do that, rather
        // than moving on below it.
        bytes += "\x1b[?8452h";
        bytes += encodedPicture();
        bytes += "\x1b[?8452l";
    }
    bytes += "\x1b"
             "8";
    std::fflush(stdout);
    writeToTerminal(outputFd, bytes);
    textWriter->forgetColours();
    pictureShown = true;
    pictureDrawn = wantedGraphics->bitmap();
    pictureRowsDrawn = pictureRows();
}

void TerminalDevice::State::removePicture() {
    if (!pictureShown) return;
    pictureShown = false;
    if (mode == PictureMode::kitty) {
        writeToTerminal(outputFd, kittyDeletePicture());
        return;
    }
    // Sixel pixels go only where characters are written over them.
    std::string bytes = "\x1b[0m\x1b"
                        "7";
    const int rows = std::min(textRows, LINES);
    const std::string blanks(static_cast<std::size_t>(std::min(textColumns, COLS)), ' ');
    for (int row = 1; row <= rows; ++row) bytes += "\x1b[" + std::to_string(row) + ";1H" + blanks;
    bytes += "\x1b"
             "8";
    std::fflush(stdout);
    writeToTerminal(outputFd, bytes);
    if (textWriter) textWriter->forget();
}

void TerminalDevice::State::handleResize(bool signalled) {
    const WindowSize size = windowSize(outputFd);
    if (size.columns <= 0 || size.rows <= 0) return;
    const bool changed = size.rows != LINES || size.columns != COLS;
    if (!changed && !signalled) return;
    if (changed) resizeterm(size.rows, size.columns);
    // A changed font size changes the cells' pixels; the kernel knows them on some terminals.
    const CellPixels fromKernel =
        cellPixelsFrom({}, size.columns, size.rows, size.pixelWidth, size.pixelHeight);
    if (fromKernel.known()) cell = fromKernel;
    repaint();
}

void TerminalDevice::State::repaint() {
    tooSmall = LINES < textRows || COLS < textColumns;
    if (textWriter) textWriter->setWindowSize(COLS, LINES);
    drawnValid = false;
    // ncurses settles its own idea of the screen first (a resize touches it), so that it never
    // repaints over the cells written after it.
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
    if (tooSmall) {
        removePicture();
        showNotice();
        return;
    }
    if (anyFrame) show(true);
}

void TerminalDevice::State::showNotice() {
    werase(stdscr);
    const std::vector<std::string> lines = wrapWords(terminalTooSmallNotice(COLS, LINES), std::max(COLS, 1));
    for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < LINES; ++i) {
        mvwaddnstr(stdscr, static_cast<int>(i), 0, lines[i].c_str(), COLS);
    }
    curs_set(0);
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    if (textWriter) textWriter->forget();
}

void TerminalDevice::State::checkSignals() {
    if (const int signal = signals.terminationSignal(); signal != 0) {
        throw ProgramExit{signal == SIGINT ? exitBreak : exitSignalBase + signal};
    }
    if (signals.takeStop()) stop();
    if (signals.takeContinue()) takeTerminalAgain();
    if (signals.takeResize()) handleResize(true);
}

void TerminalDevice::State::stop() {
    // The terminal goes back as the shell had it: cooked, on the normal screen, cursor shown.
    std::fflush(stdout);
    writeToTerminal(outputFd, resetSequence());
    reset_shell_mode();
    signals.stopProcess();
    takeTerminalAgain();
}

void TerminalDevice::State::takeTerminalAgain() {
    // Also after a stop the program could not see (SIGSTOP): the shell may have set the terminal
    // to its own modes and written on the screen.
    signals.takeContinue();
    reset_prog_mode();
    writeToTerminal(outputFd, capability("smcup", "\x1b[?1049h") + capability("smkx", "") + lineDrawingReady);
    pictureShown = false;
    if (textWriter) textWriter->forget();
    // The whole screen as it stands, in a window that may have changed meanwhile.
    const WindowSize size = windowSize(outputFd);
    if (size.columns > 0 && size.rows > 0 && (size.rows != LINES || size.columns != COLS))
        resizeterm(size.rows, size.columns);
    clearok(curscr, TRUE);
    repaint();
}

void TerminalDevice::State::terminalGone() const {
    throw ProgramExit{exitSignalBase + SIGHUP};
}

void TerminalDevice::State::takeKeys(const std::vector<TerminalInput>& inputs) {
    for (const TerminalInput& input : inputs) {
        if (const std::optional<Key> key = decodeTerminalInput(input)) keys.push_back(*key);
    }
}

void TerminalDevice::State::takeTerminalInput() {
    const bool wasHolding = lateAnswers.holding();
    for (;;) {
        wint_t value = 0;
        const int result = wget_wch(stdscr, &value);
        if (result == ERR) break;
        if (result == KEY_CODE_YES && value == KEY_RESIZE) {
            handleResize(false);
            continue;
        }
        const bool held = lateAnswers.holding();
        takeKeys(lateAnswers.take({result, static_cast<unsigned>(value)}));
        if (!lateAnswers.holding()) waitForAnswerRest = false;
        if (!held && lateAnswers.holding()) answerHeldSince = std::chrono::steady_clock::now();
    }
    takeKeys(lateAnswers.inputPaused());
    if (wasHolding && lateAnswers.holding() && heldAnswerWaitMs() == 0) takeKeys(lateAnswers.giveUp());
}

int TerminalDevice::State::heldAnswerWaitMs() const {
    if (waitForAnswerRest) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        answerHeldSince + lateAnswerRestLimit - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

void TerminalDevice::State::pump(bool block) {
    for (;;) {
        checkSignals();
        takeTerminalInput();
        if (!keys.empty() || !block) return;
        pollfd watched[2] = {{inputFd, POLLIN, 0}, {signals.wakeFd(), POLLIN, 0}};
        // A held start of an answer waits only so long for its rest.
        const int waitMs = lateAnswers.holding() ? heldAnswerWaitMs() : -1;
        const int ready = ::poll(watched, 2, waitMs);
        if (ready < 0) {
            if (errno == EINTR) continue;
            terminalGone();
        }
        if (ready == 0) {
            // Keys that start like an answer (Alt+[, say) after all.
            takeKeys(lateAnswers.giveUp());
            continue;
        }
        if (watched[1].revents != 0) signals.takeWakeUps();
        if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) terminalGone();
        if ((watched[0].revents & POLLIN) != 0) {
            // Readable with nothing to read is the end of the input: the terminal was closed.
            int available = 0;
            if (::ioctl(inputFd, FIONREAD, &available) != 0 || available == 0) terminalGone();
        }
    }
}

TerminalDevice::TerminalDevice() : state_(std::make_unique<State>()) {}

TerminalDevice::~TerminalDevice() = default;

void TerminalDevice::present(const TextScreen& screen, CursorState cursor) {
    State& s = *state_;
    s.wanted = cellsForText(screen);
    s.wantedGraphics.reset();
    s.wantedCursor = cursor;
    s.anyFrame = true;
    if (s.signals.takeResize()) s.handleResize(true);
    s.show(false);
}

void TerminalDevice::present(const GraphicsScreen& screen, CursorState cursor) {
    State& s = *state_;
    s.wantedGraphics = screen;
    s.wantedCursor = cursor;
    s.anyFrame = true;
    if (s.signals.takeResize()) s.handleResize(true);
    s.show(false);
}

Key TerminalDevice::readKey() {
    State& s = *state_;
    while (s.keys.empty()) s.pump(true);
    const Key key = s.keys.front();
    s.keys.pop_front();
    return key;
}

bool TerminalDevice::keyWaiting() {
    State& s = *state_;
    if (s.keys.empty()) s.pump(false);
    return !s.keys.empty();
}

void TerminalDevice::waitForKey() {
    State& s = *state_;
    while (s.keys.empty()) s.pump(true);
}

void TerminalDevice::bell() {
    beep();
}

PictureMode TerminalDevice::pictureMode() const {
    return state_->mode;
}

} // namespace barnvent
