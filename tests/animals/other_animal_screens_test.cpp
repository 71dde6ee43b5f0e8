#include "animals/other_animal_screens.h"
#include "console/pc_colours.h"
#include "tests/support/screen_fixture.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace barnvent {
namespace {

// The branch writes in the window inside the body frame, from screen column 2, row 8.
constexpr WindowOrigin window{2, 8};

const std::string question = "                  Do you wish to change a, b, c, or n (none)? ";
const std::string formLine = " form: (a + bT + cT^2)  where T is ambient air temperature in Celsius and heat "
                             "production is watts for the entire animal population, not per kg!";

// The frames on which the branch waited at its a, b, c or n question.
std::vector<const PresentedFrame*> questionWaits(const SessionFixture& f) {
    return f.waitsAt(window.col(static_cast<int>(question.size()) + 1), window.row(13));
}

TEST(OtherAnimals, HeaderAndBodyFrame) {
    SessionFixture f("nn");
    enterOtherAnimals(f.session);
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.at(1, 1).ch, 201);
    EXPECT_EQ(s.at(80, 1).ch, 187);
    EXPECT_EQ(s.at(1, 4).ch, 200);
    EXPECT_EQ(s.at(80, 4).ch, 188);
    EXPECT_EQ(s.at(1, 1).fg, pc::black);
    EXPECT_EQ(s.at(1, 1).bg, pc::brown);
    EXPECT_EQ(s.text(2, 2, 76),
              "   You chose an \"other\" type animal, you must now enter heat production data");
    EXPECT_EQ(s.text(2, 3, 78), "       Sensible and latent heat coefficients must be for ALL the animals" +
                                    std::string(6, ' '));
    EXPECT_EQ(s.at(2, 2).bg, pc::brown);
    EXPECT_EQ(s.at(5, 2).fg, pc::black);
    for (int x : {1, 40, 80}) {
        EXPECT_EQ(s.at(x, 5).bg, pc::black) << x; // row 5 black again under the header
        EXPECT_EQ(s.at(x, 6).bg, pc::black) << x;
    }
    EXPECT_EQ(s.at(1, 7).ch, 201);
    EXPECT_EQ(s.at(80, 7).ch, 187);
    EXPECT_EQ(s.at(1, 23).ch, 200);
    EXPECT_EQ(s.at(80, 23).ch, 188);
    EXPECT_EQ(s.at(1, 15).ch, 186);
    EXPECT_EQ(s.at(1, 7).fg, pc::green);
    EXPECT_EQ(s.at(1, 24).ch, ' ');
}

TEST(OtherAnimals, TheSensibleExplanationWrapsByTheConsolesOwnWrap) {
    SessionFixture f("nn");
    enterOtherAnimals(f.session);
    const auto waits = questionWaits(f);
    ASSERT_EQ(waits.size(), 2u);
    const TextScreen& s = waits[0]->text();
    EXPECT_EQ(s.text(window.col(1), window.row(2), 74),
              " Sensible heat production is expressed as a second order polynomial of the");
    EXPECT_EQ(s.text(window.col(1), window.row(3), 78) + s.text(window.col(1), window.row(4), 66), formLine);
    EXPECT_EQ(s.text(window.col(67), window.row(4), 12), std::string(12, ' '));
    EXPECT_EQ(s.at(window.col(2), window.row(3)).fg, pc::yellow);  // form:
    EXPECT_EQ(s.at(window.col(8), window.row(3)).fg, pc::green);   // (a + bT + cT^2)
    EXPECT_EQ(s.at(window.col(26), window.row(3)).fg, pc::yellow); // where
    EXPECT_EQ(s.at(window.col(1), window.row(4)).fg, pc::yellow);
    EXPECT_EQ(s.text(window.col(1), window.row(5), 75),
              "   NOTE: The value of a must be greater than 3000 for the program to work! ");
    EXPECT_EQ(s.at(window.col(4), window.row(5)).fg, pc::lightRed);
    EXPECT_EQ(s.text(window.col(1), window.row(7), 66),
              "            Current coefficients for sensible heat production are:");
    const char* labels[] = {"                           a = ", "                           b = ",
                            "                           c = "};
    const char* values[] = {" 1.0000E+00", " 0.0000E+00", " 0.0000E+00"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s.text(window.col(1), window.row(9 + i), 43), std::string(labels[i]) + values[i] + " ")
            << i;
    }
    EXPECT_EQ(s.text(window.col(1), window.row(13), static_cast<int>(question.size())), question);
    EXPECT_EQ(s.at(window.col(19), window.row(13)).fg, pc::yellow);
}

TEST(OtherAnimals, TheLatentExplanationReplacesItWithoutTheNote) {
    SessionFixture f("nn");
    enterOtherAnimals(f.session);
    const TextScreen& s = questionWaits(f).at(1)->text();
    EXPECT_EQ(s.text(window.col(1), window.row(1), 78), std::string(78, ' '));
    EXPECT_EQ(s.text(window.col(1), window.row(2), 78),
              " Latent heat production is expressed as a second order polynomial of the" +
                  std::string(6, ' '));
    EXPECT_EQ(s.text(window.col(1), window.row(3), 78) + s.text(window.col(1), window.row(4), 66), formLine);
    EXPECT_EQ(s.at(window.col(8), window.row(3)).fg, pc::green);
    EXPECT_EQ(s.text(window.col(1), window.row(5), 78), std::string(78, ' '));
    EXPECT_EQ(s.text(window.col(1), window.row(7), 78),
              "            Current coefficients for latent heat production are:" + std::string(14, ' '));
    EXPECT_EQ(s.text(window.col(1), window.row(14), 78), std::string(78, ' '));
    // The body frame stays around the cleared window.
    EXPECT_EQ(s.at(1, 7).ch, 201);
    EXPECT_EQ(s.at(80, 23).ch, 188);
}

TEST(OtherAnimals, AChangeRewritesOnlyRowsSixToThirteen) {
    for (const char* keys : {"a4000{Enter}nn", "nC-2.5E-3{Enter}n"}) {
        SessionFixture f(keys);
        enterOtherAnimals(f.session);
        const auto waits = questionWaits(f);
        ASSERT_EQ(waits.size(), 3u) << keys;
        const bool onSensible = keys[0] == 'a';
        const TextScreen& before = waits[onSensible ? 0 : 1]->text();
        const TextScreen& after = waits[onSensible ? 1 : 2]->text();
        for (int screenRow = 1; screenRow <= TextScreen::rows; ++screenRow) {
            const bool rewritten = screenRow >= window.row(6) && screenRow <= window.row(13);
            for (int x = 1; x <= TextScreen::columns; ++x) {
                const bool inWindow = x >= window.col(1) && x <= window.col(78);
                if (rewritten && inWindow) continue;
                EXPECT_EQ(after.at(x, screenRow), before.at(x, screenRow))
                    << keys << " at " << x << "," << screenRow;
            }
        }
        // The echo of the number is gone under the question again.
        EXPECT_EQ(after.text(window.col(1), window.row(13), 78),
                  question + std::string(78 - question.size(), ' '))
            << keys;
        if (onSensible) {
            EXPECT_EQ(after.text(window.col(32), window.row(9), 11), " 4.0000E+03");
        } else {
            EXPECT_EQ(after.text(window.col(32), window.row(11), 11), "-2.5000E-03");
        }
    }
}

TEST(OtherAnimals, TheQuestionLeavesNoTailOfALongTypedLine) {
    // Three coefficients typed on one line: b and c take the rest of it at once.
    SessionFixture f("a4000.00 -50.000 0.00000{Enter}bcnn");
    enterOtherAnimals(f.session);
    EXPECT_EQ(f.table().polynomial(HeatKind::sensible, AnimalSlot::otherAnimals),
              (HeatPolynomial{4000, -50, 0}));
    // Every wait at the question (the echo of the typed line passes that column too).
    int questions = 0;
    for (const PresentedFrame* frame : questionWaits(f)) {
        const std::string rowText = frame->text().text(window.col(1), window.row(13), 78);
        if (rowText.starts_with(question)) {
            ++questions;
            EXPECT_EQ(rowText, question + std::string(78 - question.size(), ' '));
        }
    }
    EXPECT_EQ(questions, 5); // sensible: at first and after a, b and c; latent: at first
}

TEST(OtherAnimals, AValueThatWrappedLeavesNothingOnTheRowBelowTheQuestion) {
    // 70 digits after the change prompt run on to row 14 of the window; once the value is taken
    // the question is asked again with nothing of them left there, on either screen.
    const std::string digits(70, '4');
    struct Case {
        std::string keys;
        std::size_t wait; // the question's wait after the change
        HeatKind kind;
    };
    const Case cases[] = {
        {"a" + digits + "{Enter}nn", 1, HeatKind::sensible},
        {"na" + digits + "{Enter}n", 2, HeatKind::latent},
    };
    for (const Case& c : cases) {
        SessionFixture f(c.keys);
        enterOtherAnimals(f.session);
        EXPECT_EQ(f.table().at(c.kind, Term::a, AnimalSlot::otherAnimals), std::stod(digits)) << c.keys;
        // The echo passes the question's column too: only the waits that show the question.
        std::vector<const TextScreen*> asked;
        for (const PresentedFrame* frame : questionWaits(f)) {
            if (frame->text().text(window.col(1), window.row(13), 78).starts_with(question))
                asked.push_back(&frame->text());
        }
        ASSERT_GT(asked.size(), c.wait) << c.keys;
        EXPECT_EQ(asked[c.wait]->text(window.col(1), window.row(14), 78), std::string(78, ' ')) << c.keys;
    }
}

TEST(OtherAnimals, TheChangePromptIsGreenBehindTheQuestionsIndent) {
    SessionFixture f("b7{Enter}nn");
    enterOtherAnimals(f.session);
    const std::string prompt = "enter new value of b: ";
    const auto entry = f.waitsAt(window.col(19 + static_cast<int>(prompt.size())), window.row(13));
    ASSERT_FALSE(entry.empty());
    const TextScreen& s = entry.front()->text();
    EXPECT_EQ(s.text(window.col(1), window.row(13), 78),
              std::string(18, ' ') + prompt + std::string(38, ' '));
    EXPECT_EQ(s.at(window.col(19), window.row(13)).fg, pc::green);
    EXPECT_EQ(f.table().at(HeatKind::sensible, Term::b, AnimalSlot::otherAnimals), 7);
}

TEST(OtherAnimals, TheBranchEndsWithTheHerdOfItsCoefficients) {
    struct Case {
        const char* keys;
        HeatPolynomial sensible;
        HeatPolynomial latent;
        HeatPolynomial total;
    };
    const Case cases[] = {
        {"nn", {1, 0, 0}, {1, 0, 0}, {2, 0, 0}},
        {"a4000{Enter}b-50{Enter}xna3000{Enter}b30{Enter}N", {4000, -50, 0}, {3000, 30, 0}, {7000, -20, 0}},
        {"c0.5{Enter}nA-10{Enter}n", {1, 0, 0.5}, {-10, 0, 0}, {-9, 0, 0.5}},
    };
    for (const Case& c : cases) {
        SessionFixture f(c.keys);
        f.scenario().herd = {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}; // what an earlier kind left
        enterOtherAnimals(f.session);
        EXPECT_EQ(f.scenario().herd.herdSensiblePoly, c.sensible) << c.keys;
        EXPECT_EQ(f.scenario().herd.herdLatentPoly, c.latent) << c.keys;
        EXPECT_EQ(f.scenario().herd.herdTotalPoly, c.total) << c.keys;
        EXPECT_EQ(f.table().polynomial(HeatKind::total, AnimalSlot::otherAnimals), c.total) << c.keys;
        EXPECT_EQ(f.device.keysLeft(), 0u) << c.keys;
        EXPECT_EQ(f.device.bells(), 0) << c.keys;
    }
}

} // namespace
} // namespace barnvent
