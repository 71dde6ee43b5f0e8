#include "console/pc_colours.h"
#include "entry/animal_kind_screen.h"
#include "entry_fixture.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

// The choice's window starts at screen column 18, row 2, inside a red border.
TEST(AnimalKindScreen, ChoiceScreen) {
    EntryFixture f("a");
    ASSERT_TRUE(f.run(chooseAnimalKind));
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.at(16, 1).bg, pc::black);
    EXPECT_EQ(s.at(17, 1).bg, pc::red);
    EXPECT_EQ(s.at(62, 20).bg, pc::red);
    EXPECT_EQ(s.at(63, 20).bg, pc::black);
    EXPECT_EQ(s.at(40, 1).bg, pc::red);
    EXPECT_EQ(s.at(40, 20).bg, pc::red);
    EXPECT_EQ(s.at(17, 10).bg, pc::red);
    EXPECT_EQ(s.at(18, 10).bg, pc::black);
    EXPECT_EQ(s.at(61, 10).bg, pc::black);
    EXPECT_EQ(s.at(62, 10).bg, pc::red);
    EXPECT_EQ(s.at(40, 21).bg, pc::black);

    EXPECT_EQ(s.text(18, 5, 39), "    NOW YOU SHOULD ENTER DATA TO RELATE");
    EXPECT_EQ(s.text(18, 7, 39), "     OF THE ANIMALS TO AIR TEMPERATURE.");
    EXPECT_EQ(s.text(18, 8, 44), blanks(44));
    EXPECT_EQ(s.text(18, 9, 44), " First you must specify the type of animals ");
    EXPECT_EQ(s.text(18, 11, 26), "             a. dairy cows");
    EXPECT_EQ(s.text(18, 12, 21), "             b. swine");
    EXPECT_EQ(s.text(18, 13, 22), "             c. layers");
    EXPECT_EQ(s.text(18, 14, 22), "             d. others");
    EXPECT_EQ(s.text(18, 16, 33), "   What is your choice? (a,b,c,d)");
    EXPECT_EQ(s.at(18, 5).fg, pc::yellow);
    EXPECT_EQ(s.at(21, 16).fg, pc::yellow);
    EXPECT_EQ(f.waitingCursor(), (CursorState{55, 16, true}));
    // The window inside the border stays active.
    EXPECT_EQ(f.console.windowLeft(), 18);
    EXPECT_EQ(f.console.windowTop(), 2);
    EXPECT_EQ(f.console.windowRight(), 61);
    EXPECT_EQ(f.console.windowBottom(), 19);
}

TEST(AnimalKindScreen, EitherCaseOfALetterChoosesItsKind) {
    struct Case {
        const char* keys;
        AnimalKind kind;
    };
    const Case cases[] = {
        {"a", AnimalKind::dairyCows}, {"A", AnimalKind::dairyCows}, {"b", AnimalKind::swine},
        {"B", AnimalKind::swine},     {"c", AnimalKind::layers},    {"C", AnimalKind::layers},
        {"d", AnimalKind::others},    {"D", AnimalKind::others},    {"x9{Enter} eD", AnimalKind::others},
    };
    for (const Case& c : cases) {
        EntryFixture f(c.keys);
        // Another kind than the one typed, so that the choice shows.
        f.scenario().animalKind = c.kind == AnimalKind::swine ? AnimalKind::layers : AnimalKind::swine;
        ASSERT_TRUE(f.run(chooseAnimalKind)) << c.keys;
        EXPECT_EQ(f.scenario().animalKind, c.kind) << c.keys;
        EXPECT_EQ(f.device.keysLeft(), 0u) << c.keys;
        EXPECT_EQ(f.session.answerKey, 0) << c.keys; // the choice goes to the kind, not answerKey
    }
}

TEST(AnimalKindScreen, OtherKeysLeaveTheScreenWaitingWithoutASound) {
    EntryFixture waiting("");
    EXPECT_FALSE(waiting.run(chooseAnimalKind));
    EntryFixture f("e1{Enter}{Esc}{F2}z ");
    EXPECT_FALSE(f.run(chooseAnimalKind));
    EXPECT_EQ(f.screen(), waiting.screen());
    EXPECT_EQ(f.waitingCursor(), waiting.waitingCursor());
    EXPECT_EQ(f.device.bells(), 0);
    EXPECT_EQ(f.device.keysRead(), 7u);
}

TEST(AnimalKindScreen, OnlyTheFourLettersNameAKind) {
    for (char key : {'e', 'E', 'z', '1', ' ', '\r', '\0', '`', '@'}) {
        EXPECT_FALSE(animalKindFromKey(key).has_value()) << int(key);
    }
}

} // namespace
} // namespace barnvent
