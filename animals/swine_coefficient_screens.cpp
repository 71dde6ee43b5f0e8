#include "animals/swine_coefficient_screens.h"

#include "animals/herd_reductions.h"
#include "console/console.h"
#include "console/entry_mark.h"
#include "console/input_routines.h"
#include "console/line_input.h"
#include "console/pc_colours.h"
#include "scenario/heat_coefficients.h"
#include "scenario/scenario.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace barnvent {

namespace {

// What the sensible and the latent coefficient screens do not share.
struct SwineCoefficientScreen {
    std::string_view title;
    HeatKind kind;
};

constexpr SwineCoefficientScreen sensibleScreen{"Now you may change sensible heat production coefficients of",
                                                HeatKind::sensible};
constexpr SwineCoefficientScreen latentScreen{"Now you may change latent heat production coefficients of",
                                              HeatKind::latent};

constexpr int firstClassRow = 8;
constexpr int answerColumn = 44;
constexpr int answerRow = 17;

// One class row: the label, then a, b and c under their header letters.
void writeClassRow(Console& console, const HeatCoefficientTable& table, HeatKind kind, int swineClass) {
    const AnimalSlot slot = swineClassSlot(swineClass);
    console.gotoXY(7, firstClassRow + swineClass);
    console.write(static_cast<char>('a' + swineClass));
    console.write(')');
    console.writeFixed(swineClassMass[static_cast<std::size_t>(swineClass)], 4, 0);
    console.write(" kg");
    console.writeBlanks(8);
    console.writeExponent(table.at(kind, Term::a, slot), 10);
    console.writeBlanks(4);
    console.writeExponent(table.at(kind, Term::b, slot), 11);
    console.writeBlanks(4);
    console.writeExponent(table.at(kind, Term::c, slot), 11);
}

// Three numbers from the typed line or lines; none when a token is not a number.
std::optional<HeatPolynomial> readThreeNumbers(Console& console) {
    HeatPolynomial typed;
    for (Term term : allTerms) {
        const RealReading reading = console.readReal();
        if (reading.error) return std::nullopt;
        typed[term] = reading.value;
    }
    return typed;
}

// The three coefficients of a class, typed on one line or over several. A token that is not a
// number, or three numbers that would leave the herd's heat without a number to show, turn away
// the whole entry: the bell, the rest of the typed line dropped, its echo erased, and all three
// read again from where the entry began, so that nothing the user can no longer see is kept. The
// table changes only once three usable numbers are read.
void readCoefficientTriple(Session& session, HeatKind kind, AnimalSlot slot) {
    Console& console = session.console;
    HeatCoefficientTable& table = session.scenario.heatCoefficients;
    const HeatPolynomial kept = table.polynomial(kind, slot);
    const EntryMark mark = markEntry(console);
    // A herd that already gives no number takes any coefficients, so that it can be mended.
    const bool shownBefore = herdIsShownAsNumbers(session.scenario, AnimalKind::swine);
    for (;;) {
        if (const std::optional<HeatPolynomial> typed = readThreeNumbers(console)) {
            for (Term term : allTerms) table.at(kind, term, slot) = (*typed)[term];
            if (!shownBefore || herdIsShownAsNumbers(session.scenario, AnimalKind::swine)) break;
            for (Term term : allTerms) table.at(kind, term, slot) = kept[term];
        }
        refuseEntry(console, mark);
    }
    console.dropLine();
}

void editSwineCoefficients(Session& session, const SwineCoefficientScreen& screen) {
    Console& console = session.console;
    HeatCoefficientTable& table = session.scenario.heatCoefficients;
    for (;;) {
        openFramedScreen(console, pc::brown, 23, pc::yellow);
        console.gotoXY(9, 2);
        console.write(screen.title);
        console.gotoXY(10, 4);
        console.write("                   a + bT + cT^2");
        console.gotoXY(10, 6);
        console.write("Weight             a              b             c");
        console.gotoXY(10, 7);
        console.write("------------------------------------------------------");
        for (int swineClass = 0; swineClass < swineClassCount; ++swineClass) {
            writeClassRow(console, table, screen.kind, swineClass);
        }
        console.gotoXY(10, 16);
        console.write("Enter weight class which you wish to change (a, b, etc)");
        console.gotoXY(10, answerRow);
        console.write("        ...or enter Q if no changes are desired.");
        console.gotoXY(60, answerRow);
        readChoice(console, session.answerKey, "ABCDEFGQ");
        if (upperKey(session.answerKey) == 'Q') return;
        const AnimalSlot slot = swineClassSlot(upperKey(session.answerKey) - 'A');
        console.gotoXY(10, 16);
        console.writeBlanks(55);
        console.gotoXY(10, answerRow);
        console.writeBlanks(55);
        console.gotoXY(15, 16);
        console.write("Enter the three coefficients (a, b, c)");
        console.gotoXY(19, answerRow);
        console.write("separated by spaces...");
        console.gotoXY(answerColumn, answerRow);
        readCoefficientTriple(session, screen.kind, slot);
    }
}

} // namespace

void editSwineSensibleCoefficients(Session& session) {
    editSwineCoefficients(session, sensibleScreen);
}

void editSwineLatentCoefficients(Session& session) {
    editSwineCoefficients(session, latentScreen);
}

} // namespace barnvent
