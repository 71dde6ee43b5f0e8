#include "animals/coefficient_editor.h"

#include "animals/herd_reductions.h"
#include "animals/herd_value_entry.h"
#include "console/input_routines.h"
#include "scenario/scenario.h"

#include <cstddef>

namespace barnvent {

namespace {

void askForValue(Console& console, const ValuePrompt& prompt, std::string_view text) {
    console.gotoXY(prompt.x, prompt.y);
    if (prompt.clearsRow) console.clearToEndOfLine();
    console.setTextColor(prompt.colour);
    console.write(text);
    console.writeBlanks(prompt.blanksAfter);
    if (prompt.entryX != 0) console.gotoXY(prompt.entryX, prompt.y);
}

} // namespace

void editCoefficients(Session& session, const CoefficientEditor& editor, const ShowCoefficientScreen& show) {
    Console& console = session.console;
    HeatCoefficientTable& table = session.scenario.heatCoefficients;
    for (;;) {
        show(console, table.polynomial(editor.kind, editor.slot));
        readChoice(console, session.answerKey, "ABCN");
        if (editor.prompt.colourOnEveryAnswer) console.setTextColor(editor.prompt.colour);
        const char choice = upperKey(session.answerKey);
        if (choice == 'N') return;
        const CoefficientRow& row = (*editor.rows)[static_cast<std::size_t>(choice - 'A')];
        askForValue(console, editor.prompt, row.changePrompt);
        const long linesTypedBefore = console.linesTyped();
        readHerdValue(session, table.at(editor.kind, row.term, editor.slot), animalKindOf(editor.slot));
        // A long value wraps on to the row below the question, which the screen does not draw
        // again: nothing of it stays there once the value is taken.
        console.eraseEchoSince(linesTypedBefore);
    }
}

} // namespace barnvent
