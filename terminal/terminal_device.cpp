#include "terminal/terminal_device.h"

#include "console/program_exit.h"
#include "terminal/terminal_answers.h"
#include "terminal/terminal_charset.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminal_display.h"
#include "terminal/terminal_keyboard.h"
#include "terminal/terminal_kitty.h"
#include "terminal/terminal_late_answers.h"
#include "terminal/terminal_picture_mode.h"
#include "terminal/terminal_query.h"
#include "terminal/terminal_signals.h"

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <curses.h>
#include <initializer_list>
#include <langinfo.h>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace barnvent {

namespace {

// Long enough for a terminal across a network, short enough that nobody waits on it.
constexpr auto answerLimit = std::chrono::milliseconds(500);
// How long ncurses waits after an Escape for the rest of a key's sequence: the time the answer
// filter gives a sequence's second byte, which it counts from the same Escape, so that a lone
// Escape is the Escape key once the longer of the two has passed.
constexpr int escapeDelayMs = static_cast<int>(LateAnswerFilter::escapeSequenceGap.count());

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
    environment.xterm = std::getenv("XTERM_VERSION") != nullptr && std::getenv("MLTERM") == nullptr;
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

// Whether the terminal erases in the current background colour. kitty does, though its own
// description does not say so: without it every blank of a coloured screen is written out.
bool erasesInBackground(std::string_view term) {
    return tigetflag("bce") > 0 || term == "xterm-kitty";
}

// The screen cleared in the terminal's own colours before the program leaves it: where there is
// no alternate screen to leave (GNU screen without altscreen), the shell goes on over it.
std::string leaveInTerminalColours() {
    return capability("sgr0", "\x1b[0m") + capability("clear", "\x1b[H\x1b[2J");
}

// The alternate screen as ncurses takes it at the start and leaves it at the end: by the
// terminal's description alone. Where that has none (the Linux console) the program runs on the
// one screen there is, and taking one on a resume would leave the shell on it after the end.
std::string takeAlternateScreen() {
    return capability("smcup", "");
}

std::string leaveAlternateScreen() {
    return capability("rmcup", "");
}

} // namespace

// The terminal taken over: ncurses started on it, its signals watched, its keyboard read and its
// screen shown, each side by its own part.
struct TerminalDevice::State : TerminalKeyboard::Owner {
    explicit State(TerminalClock& deviceClock);
    ~State() override;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    void startCurses();
    std::string resetSequence() const;

    void checkSignals() override;
    void windowResized() override { display.handleResize(false); }
    void takeWakeUps() override { signals.takeWakeUps(); }
    bool acceptKey(const Key& key) override;
    void stopAsked() override;
    void keysOverflow() override { beep(); }
    void stop(TerminalSignals::Stopped whom);
    void takeTerminalAgain();

    // The questions asked, and what the answers tell.
    struct Start {
        TerminalAnswers answers;
        PictureMode mode = PictureMode::braille;
        CellPixels cell;
        bool sixelShowsCellsThrough = false;
    };
    Start askAtStart();

    TerminalClock& clock;
    int inputFd = STDIN_FILENO;
    int outputFd = STDOUT_FILENO;
    TerminalSignals signals{STDIN_FILENO};
    bool utf8Terminal = localeIsUtf8(); // the user's locale is UTF-8, and so the terminal's characters
    Start start = askAtStart();
    SCREEN* screen = nullptr;
    std::string lineDrawingReady; // readies the terminal's line-drawing set
    TerminalKeyboard keyboard{inputFd, signals.wakeFd(), clock};
    TerminalDisplay display{outputFd, start.mode, start.cell, start.sixelShowsCellsThrough};
};

TerminalDevice::State::Start TerminalDevice::State::askAtStart() {
    useUtf8Characters();
    const TerminalEnvironment environment = readEnvironment();
    Start asked;
    if (mayAskTerminal(environment)) {
        // The questions are asked on the alternate screen.
        signals.setResetSequence("\x1b[?1049l");
        asked.answers = askTerminal(inputFd, outputFd, answerLimit, clock);
    }
    const WindowSize size = windowSize(outputFd);
    asked.cell = cellPixelsFrom(asked.answers, size.columns, size.rows, size.pixelWidth, size.pixelHeight);
    asked.mode = choosePictureMode(environment, asked.answers, asked.cell);
    asked.sixelShowsCellsThrough = sixelShowsCellsThrough(environment);
    return asked;
}

TerminalDevice::State::State(TerminalClock& deviceClock) : clock(deviceClock) {
    startCurses();
    keyboard.takeAnswers(start.answers, *this);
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
    // No mouse is asked for: a mouse report another program left switched on comes as bytes, one
    // key sequence, rather than as ncurses' mouse key with the rest of the report typed after it.
    keyok(KEY_MOUSE, FALSE);
    ColourDepth depth = ColourDepth::none;
    if (has_colors()) {
        start_color();
        // ncurses' own clears and notice in the terminal's colours: it then erases the screen in
        // one go instead of writing out every blank where the terminal does not erase in colour.
        use_default_colors();
        depth = colourDepthFor(COLORS, tigetflag("RGB") > 0, termname());
        // A terminal that shows pictures has the bright colours (SGR 90-97) whatever its
        // description says (xterm's and mlterm's say 8 colours): bright white by bold would be
        // a heavier font than the picture's text beside it.
        const bool pictures = start.mode == PictureMode::sixel || start.mode == PictureMode::kitty;
        if (pictures && depth == ColourDepth::eight) depth = ColourDepth::sixteen;
    }
    // Where the terminal erases in the current background, a row's trailing blanks go in one go.
    const TerminalCharset charset =
        utf8Terminal ? TerminalCharset::utf8()
                     : TerminalCharset::sevenBit(capability("acsc", ""), capability("smacs", ""),
                                                 capability("rmacs", ""), capability("enacs", ""));
    lineDrawingReady = charset.prepare();
    display.startText(depth, erasesInBackground(environmentText("TERM")), charset);
    writeToTerminal(outputFd, lineDrawingReady);
    signals.setResetSequence(resetSequence());
    display.repaint();
}

std::string TerminalDevice::State::resetSequence() const {
    std::string bytes;
    if (display.pictureMode() == PictureMode::kitty) bytes += kittyDeletePicture();
    bytes += leaveInTerminalColours();
    bytes += capability("cnorm", "\x1b[?25h");
    bytes += capability("rmkx", "");
    bytes += leaveAlternateScreen();
    return bytes;
}

TerminalDevice::State::~State() {
    if (screen == nullptr) return;
    display.removePicture();
    if (display.pictureMode() == PictureMode::kitty) writeToTerminal(outputFd, kittyDeletePicture());
    // The text writer set colours and the cursor's visibility behind ncurses' back.
    std::fflush(stdout);
    writeToTerminal(outputFd, leaveInTerminalColours() + capability("cnorm", "\x1b[?25h"));
    endwin();
    delscreen(screen);
}

bool TerminalDevice::State::acceptKey(const Key& key) {
    // Nothing is done that the user cannot see: while the notice shows, only Break counts.
    if (!display.windowTooSmall() || key.kind == Key::Kind::breakKey) return true;
    beep();
    return false;
}

void TerminalDevice::State::stopAsked() {
    // The whole process group stops, as the terminal itself would stop it, but only once the
    // terminal is given back: the shell sees the job stopped as soon as any process of it stops
    // (a script that started the program, or time), and takes the terminal from then on. The stop
    // happens before any key typed after it counts. A program started with SIGTSTP ignored is
    // not to be stopped.
    if (signals.mayStop()) stop(TerminalSignals::Stopped::processGroup);
}

void TerminalDevice::State::checkSignals() {
    if (const int signal = signals.terminationSignal(); signal != 0) {
        throw ProgramExit{exitCodeOfTermination(signal)};
    }
    // A SIGTSTP from the shell or from kill reached the rest of the process group by itself.
    if (signals.takeStop()) stop(TerminalSignals::Stopped::thisProcess);
    if (signals.takeContinue()) takeTerminalAgain();
    if (signals.takeResize()) display.handleResize(true);
}

void TerminalDevice::State::stop(TerminalSignals::Stopped whom) {
    // The terminal goes back as the shell had it: cooked, on the normal screen, cursor shown.
    std::fflush(stdout);
    writeToTerminal(outputFd, resetSequence());
    reset_shell_mode();
    signals.stopProcess(whom);
    takeTerminalAgain();
}

void TerminalDevice::State::takeTerminalAgain() {
    // Also after a stop the program could not see (SIGSTOP): the shell may have set the terminal
    // to its own modes and written on the screen.
    signals.takeContinue();
    reset_prog_mode();
    writeToTerminal(outputFd, takeAlternateScreen() + capability("smkx", "") + lineDrawingReady);
    display.forgetShown();
    // The whole screen as it stands, in a window that may have changed meanwhile.
    const WindowSize size = windowSize(outputFd);
    if (size.columns > 0 && size.rows > 0 && (size.rows != LINES || size.columns != COLS))
        resizeterm(size.rows, size.columns);
    clearok(curscr, TRUE);
    display.repaint();
}

TerminalDevice::TerminalDevice(TerminalClock& clock) : state_(std::make_unique<State>(clock)) {}

TerminalDevice::~TerminalDevice() = default;

void TerminalDevice::present(const TextScreen& screen, CursorState cursor) {
    State& s = *state_;
    s.display.want(screen, cursor);
    if (s.signals.takeResize()) s.display.handleResize(true);
    s.display.show(false);
}

void TerminalDevice::present(const GraphicsScreen& screen, CursorState cursor) {
    State& s = *state_;
    s.display.want(screen, cursor);
    if (s.signals.takeResize()) s.display.handleResize(true);
    s.display.show(false);
}

// Each asks the keyboard to read what input there is, also while keys wait: a Ctrl+C typed
// behind them then ends the program before they are acted on.
Key TerminalDevice::readKey() {
    State& s = *state_;
    s.keyboard.pump(true, s);
    return s.keyboard.takeKey();
}

bool TerminalDevice::keyWaiting() {
    State& s = *state_;
    s.keyboard.pump(false, s);
    return s.keyboard.hasKey();
}

void TerminalDevice::waitForKey() {
    State& s = *state_;
    s.keyboard.pump(true, s);
}

void TerminalDevice::bell() {
    beep();
}

PictureMode TerminalDevice::pictureMode() const {
    return state_->display.pictureMode();
}

} // namespace barnvent
