#include "animals/swine_screens.h"
#include "console/input_routines.h"

#include <algorithm>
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

// The three coefficients of a class, typed on one line or over several. A token that is not a
// number rings the bell, the cursor goes back to where the entry began with the rest of that row
// cleared and the rest of the typed line dropped, and that number is read again; the numbers
// read before it are kept.
void readCoefficientTriple(Console& console, HeatCoefficientTable& table, HeatKind kind, AnimalSlot slot) {
    const int startX = console.cursorX();
    const int startY = console.cursorY();
    const long startScrolls = console.scrollCount();
    for (Term term : allTerms) {
        for (;;) {
            const RealReading reading = console.readReal();
            if (!reading.error) {
                table.at(kind, term, slot) = reading.value;
                break;
            }
            console.dropLine();
            console.bell();
            const int row = std::max(1, startY - static_cast<int>(console.scrollCount() - startScrolls));
            console.gotoXY(startX, row);
            console.clearToEndOfLine();
        }
    }
    console.dropLine();
}

void editSwineCoefficients(Session& session, const SwineCoefficientScreen& screen) {
    Console& console = session.console;
    HeatCoefficientTable& table = session.scenario.heatCoefficients;
    for (;;) {
        openFramedScreen(console, 6, 23, 14);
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
        readCoefficientTriple(console, table, screen.kind, slot);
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
