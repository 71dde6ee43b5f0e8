#pragma once

#include "terminal/terminal_keys.h"

#include <string>
#include <string_view>
#include <vector>

namespace barnvent {

// What a run of bytes after an Escape is, as far as the answers to the start-up questions go.
enum class AnswerShape {
    unfinished, // the start of an answer: more must come to tell
    whole,      // a whole answer
    none,       // no answer: keys
};

// The shape of the bytes that follow an Escape. The answers known are the device attributes
// (ESC [ ? … c), the cell and text area sizes (ESC [ 4/6/8 ; h ; w t), the graphics attributes
// (ESC [ ? … S), a mode report (ESC [ ? … $ y), the kitty graphics answer (ESC _ G … ESC \), a
// setting report and the version (ESC P 1 $ r … ESC \, ESC P > | … ESC \).
AnswerShape answerShape(std::string_view afterEscape);

// Keeps the terminal's answers out of the keys when they arrive after the program stopped
// waiting for them (a slow link): input that starts like an answer is held, dropped once it is a
// whole answer, and given back as keys as soon as it cannot be one.
class LateAnswerFilter {
public:
    // Takes the next piece of input; returns what of the held and the new input are keys.
    std::vector<TerminalInput> take(TerminalInput input);
    // No more input is there for now: a lone Escape is the Escape key (the key reader waited for
    // the rest of a key's sequence already); a longer start of an answer stays held.
    std::vector<TerminalInput> inputPaused();
    // The rest of a held answer did not come in time: what is held is keys after all.
    std::vector<TerminalInput> giveUp();
    bool holding() const { return !held_.empty(); }

private:
    std::vector<TerminalInput> held_;
    std::string heldBytes_; // the held input after its Escape
};

} // namespace barnvent
