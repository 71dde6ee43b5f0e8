#include "device/key_script.h"
#include "pixels/font8x8.h"
#include "tests/support/file_text.h"
#include "tests/tools/child_process.h"
#include "tests/tools/png_reader.h"
#include "tests/tools/utf8_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace barnvent {
namespace {

namespace fs = std::filesystem;

const fs::path renderBinary = BARNVENT_RENDER_BINARY;
const fs::path defaultDairyKeys = fs::path(BARNVENT_TOOLS_TEST_DIR) / "default_dairy.keys";

constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t magenta = 0xAA00AA;

std::string defaultDairyScript() {
    return fileText(defaultDairyKeys);
}

// Each test works in a directory of its own, removed afterwards.
class RenderTool : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "barnvent-render-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    fs::path script(const std::string& name, const std::string& keys) const {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << keys;
        return path;
    }
    ChildResult render(const std::vector<std::string>& args, const fs::path& input = {}) const {
        return runChild(renderBinary, args, dir, input);
    }
    // Renders `keys` into a fresh output directory and returns that directory.
    fs::path renderInto(const std::string& name, const fs::path& keys, std::vector<std::string> extra = {},
                        int expectedExit = 0) const {
        const fs::path out = dir / name;
        std::vector<std::string> args{"--keys", keys.string(), "--out", out.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const ChildResult result = render(args);
        EXPECT_EQ(result.exitCode, expectedExit) << result.err;
        EXPECT_EQ(result.err, "");
        return out;
    }

    fs::path dir;
};

// Whether the screen pixel (x, y) shows `colour` in an image scaled by 2: all four image pixels.
bool screenPixelIs(const RgbImage& image, int x, int y, std::uint32_t colour) {
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            if (image.at(2 * x + dx, 2 * y + dy) != colour) return false;
        }
    }
    return true;
}

// Checks that the text at (col, row) of a graphics screen image scaled by 2 is drawn with the
// 8x8 font: glyph pixels white, the rest of each cell black.
void expectGlyphs(const RgbImage& image, int col, int row, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyphFor(static_cast<std::uint8_t>(text[i]));
        const int left = (col - 1 + static_cast<int>(i)) * 8;
        const int top = (row - 1) * 8;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool lit = ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1U) != 0;
                ASSERT_TRUE(screenPixelIs(image, left + x, top + y, lit ? white : black))
                    << "'" << text[i] << "' at column " << col + static_cast<int>(i) << ", pixel " << x
                    << ", " << y;
            }
        }
    }
}

// The characters of a snapshot from (col, row) on, count of them.
std::u32string textAt(const std::vector<std::u32string>& lines, int col, int row, std::size_t count) {
    return lines.at(static_cast<std::size_t>(row - 1)).substr(static_cast<std::size_t>(col - 1), count);
}

bool samePixels(const std::optional<RgbImage>& a, const std::optional<RgbImage>& b) {
    return a && b && a->width == b->width && a->height == b->height && a->rgb == b->rgb;
}

TEST_F(RenderTool, TheDefaultDairyGraphIsItsBitmapScaledByTwo) {
    const fs::path out = renderInto("graph", defaultDairyKeys);
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    const std::optional<RgbImage> image = readPng(out / "screen.png");
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 400);

    for (const auto& corner :
         {std::pair{42, 4}, std::pair{362, 4}, std::pair{42, 124}, std::pair{362, 124}}) {
        EXPECT_TRUE(screenPixelIs(*image, corner.first, corner.second, white))
            << "grid corner " << corner.first << ", " << corner.second;
    }
    // Nothing is drawn right of the plot's edge inside the plot's rows, left of the panel.
    for (int y = 5; y < 124; ++y) EXPECT_TRUE(screenPixelIs(*image, 363, y, black)) << y;

    expectGlyphs(*image, 55, 1, "BUILDING DATA");
    expectGlyphs(*image, 55, 6, "ENVIRONMENT SETPOINTS");
    expectGlyphs(*image, 6, 24, "Do You Wish to Change Conditions <y/n>?");

    // Only the two colours of the graphics screen appear.
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const std::uint32_t colour = image->at(x, y);
            ASSERT_TRUE(colour == white || colour == black) << x << ", " << y;
        }
    }
}

TEST_F(RenderTool, TheDefaultDairyGraphAsTextShowsThePanelAndTheIntersection) {
    const fs::path out = renderInto("text", defaultDairyKeys, {"--text"});
    bool ended = false;
    const std::vector<std::u32string> lines = utf8Lines(fileText(out / "screen.txt"), &ended);
    EXPECT_TRUE(ended);
    ASSERT_EQ(lines.size(), 25U);
    for (const std::u32string& line : lines) ASSERT_EQ(line.size(), 80U);

    EXPECT_EQ(textAt(lines, 55, 1, 13), U"BUILDING DATA");
    EXPECT_EQ(textAt(lines, 55, 17, 23), U"  j) Type animal: Dairy");
    EXPECT_EQ(textAt(lines, 7, 3, 23), U"   Intersection of     ");
    EXPECT_EQ(textAt(lines, 7, 4, 23), U" Moisture/Temperature  ");
    EXPECT_EQ(textAt(lines, 14, 5, 16), U" CMS            ");
    EXPECT_EQ(textAt(lines, 14, 6, 16), U" C Outdoors     ");
    EXPECT_EQ(textAt(lines, 6, 24, 39), U"Do You Wish to Change Conditions <y/n>?");
    // Where there is no text, the grid shows as braille: the bottom line of the plot at pixel row
    // 124 is the third row of dots in text row 16, on both halves of a cell inside the plot.
    EXPECT_EQ(textAt(lines, 30, 16, 1), std::u32string(1, char32_t{0x2800 + 0x04 + 0x20}));
    // The CO2 line ends in its label's first letter, which keeps every pixel and so still reads.
    EXPECT_EQ(textAt(lines, 35, 14, 10), U"CO2:  1.16");
    // Cells without a lit pixel are blanks, not the empty braille pattern.
    for (const std::u32string& line : lines) EXPECT_EQ(line.find(U'\u2800'), std::u32string::npos);
}

TEST_F(RenderTool, ATextScreenIsInThePcColoursWithTheFont) {
    const fs::path empty = script("empty.keys", "");
    const fs::path out = renderInto("title", empty);
    const std::optional<RgbImage> image = readPng(out / "screen.png");
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 400);
    EXPECT_TRUE(screenPixelIs(*image, 0, 0, magenta));
    EXPECT_TRUE(screenPixelIs(*image, 639, 199, magenta));
    EXPECT_TRUE(screenPixelIs(*image, 16, 8, black)); // the black window inside the border

    // Without --out the picture goes into the current directory.
    const ChildResult here = render({"--keys", empty.string()});
    EXPECT_EQ(here.exitCode, 0) << here.err;
    EXPECT_TRUE(samePixels(readPng(dir / "screen.png"), image));

    const fs::path small = renderInto("small", empty, {"--scale", "1"});
    const std::optional<RgbImage> smallImage = readPng(small / "screen.png");
    ASSERT_TRUE(smallImage.has_value());
    EXPECT_EQ(smallImage->width, 640);
    EXPECT_EQ(smallImage->height, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(smallImage->at(x, y), image->at(2 * x, 2 * y)) << x << ", " << y;
            ASSERT_EQ(smallImage->at(x, y), image->at(2 * x + 1, 2 * y + 1)) << x << ", " << y;
        }
    }
}

TEST_F(RenderTool, EveryScreenWaitedOnIsWrittenInOrder) {
    const fs::path out = renderInto("every", defaultDairyKeys, {"--every"});
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(out))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    ASSERT_GE(names.size(), 10U); // title, explanation, assumptions, ready, the entry screens, the graph
    for (std::size_t i = 0; i < names.size(); ++i) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "screen-%03zu.png", i + 1);
        EXPECT_EQ(names[i], expected);
    }
    const std::optional<RgbImage> first = readPng(out / names.front());
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(screenPixelIs(*first, 0, 0, magenta));
    // The last screen is the graph, the same as the one written without --every.
    const fs::path single = renderInto("single", defaultDairyKeys);
    EXPECT_TRUE(samePixels(readPng(out / names.back()), readPng(single / "screen.png")));
    // No two neighbouring files show the same picture.
    for (std::size_t i = 1; i < names.size(); ++i) {
        EXPECT_FALSE(samePixels(readPng(out / names[i - 1]), readPng(out / names[i]))) << names[i];
    }

    const fs::path text = renderInto("every-text", defaultDairyKeys, {"--every", "--text"});
    const auto textFiles = std::distance(fs::directory_iterator(text), fs::directory_iterator());
    EXPECT_EQ(textFiles, static_cast<long>(names.size()));
    EXPECT_TRUE(fs::exists(text / "screen-001.txt"));
}

// The swine explanation leaves its key waiting for the pig-count screen. A key that screen takes
// at once (q quits it) means the screen is never shown, and --every does not write it; a key it
// ignores (a blank) leaves it waiting, shown, and written.
TEST_F(RenderTool, EveryWritesNoScreenThatAKeyAlreadyWaitingPassedBy) {
    const std::string toSwine =
        "{Enter}{Enter}n{Enter}1000{Enter}120{Enter}1.5{Enter}n20{Enter}75{Enter}3000{Enter}nb";
    const auto screensOf = [this](const std::string& name, const std::string& keys) {
        const fs::path out = renderInto(name, script(name + ".keys", keys), {"--every", "--text"});
        std::vector<std::string> texts;
        for (const fs::directory_entry& entry : fs::directory_iterator(out))
            texts.push_back(fileText(entry.path()));
        return texts;
    };
    const auto countScreens = [](const std::vector<std::string>& texts) {
        return std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
            return text.find("Now specify the number of pigs") != std::string::npos;
        });
    };
    const auto explanations = [](const std::vector<std::string>& texts) {
        return std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
            return text.find("press any key to continue") != std::string::npos;
        });
    };
    const std::vector<std::string> quitAtOnce = screensOf("quit", toSwine + "qqq");
    const std::vector<std::string> blankFirst = screensOf("blank", toSwine + " qqq");
    EXPECT_EQ(explanations(quitAtOnce), 1);
    EXPECT_EQ(explanations(blankFirst), 1);
    EXPECT_EQ(countScreens(quitAtOnce), 0) << "the count screen took its q at once and was never shown";
    EXPECT_EQ(countScreens(blankFirst), 1);
    EXPECT_EQ(quitAtOnce.size(), 35U);
    EXPECT_EQ(blankFirst.size(), quitAtOnce.size() + 1);
}

// The files in `dir` by name, each with its bytes.
std::map<std::string, std::string> filesIn(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        files[entry.path().filename()] = fileText(entry.path());
    return files;
}

TEST_F(RenderTool, AScreenWhoseFileIsTheSameAsTheLastOneWrittenIsNotWrittenAgain) {
    struct Case {
        const char* name;
        std::string keys;
        std::string repeating; // keys after which each screen gives the same file as before them
    };
    const Case cases[] = {
        // The graph is shown again, unchanged, at each key its question ignores.
        {"keys the graph's question ignores", defaultDairyScript(), "xxx"},
        // Each blank moves the cursor, which no file shows, and leaves the rest as it was.
        {"blanks typed at the UA prompt", "{Enter}{Enter}n{Enter}", std::string(60, ' ')},
    };
    for (const Case& c : cases) {
        for (const bool text : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (text ? ", text" : ", PNG"));
            std::vector<std::string> extra{"--every"};
            if (text) extra.push_back("--text");
            const std::string name = std::string(c.name) + (text ? "-text" : "-png");
            const fs::path once = renderInto(name + "-once", script(name + "-once.keys", c.keys), extra);
            const fs::path repeated =
                renderInto(name + "-repeated", script(name + "-repeated.keys", c.keys + c.repeating), extra);
            const std::map<std::string, std::string> expected = filesIn(once);
            ASSERT_GE(expected.size(), 5U);
            EXPECT_EQ(filesIn(repeated), expected);
        }
    }
}

TEST_F(RenderTool, TheScriptMayComeFromStandardInput) {
    const fs::path fromFile = renderInto("file", defaultDairyKeys);
    const fs::path out = dir / "stdin";
    const ChildResult result = render({"--keys", "-", "--out", out.string()}, defaultDairyKeys);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(samePixels(readPng(out / "screen.png"), readPng(fromFile / "screen.png")));
}

// A script from a source without end is refused at its bound or its first fault; it is read a
// piece at a time, so the run ends at all (a whole endless script would never be read).
TEST_F(RenderTool, AScriptBeyondItsBoundOrWithABadByteEndsTheRunWithExitTwo) {
    std::string manyKeys;
    for (int i = 0; i < 100'001; ++i) manyKeys += "n\n";
    struct Case {
        std::vector<std::string> args;
        fs::path input;
        std::string message;
    };
    const Case cases[] = {
        {{"--keys", "-"},
         "/dev/zero",
         "malformed key script from standard input: line 1, column 1: control "},
        {{"--keys", "/dev/zero"},
         {},
         "malformed key script /dev/zero: line 1, column 1: control character 0x00"},
        {{"--keys", script("many.keys", manyKeys).string()}, {}, "is too long: more than 100000 keys"},
        {{"--keys", script("blank.keys", std::string(1'000'001, '\n')).string()},
         {},
         "is too long: longer than 1000000 bytes"},
        {{"--keys", script("late.keys", "{Enter}{Enter}\nn\n{Enter}\n10\xff").string()},
         {},
         "line 4, column 3: byte 0xFF is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const ChildResult result = render(c.args, c.input);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_FALSE(fs::exists(dir / "screen.png"));
    }
    // A script just within both bounds runs.
    std::string mostKeys;
    for (int i = 0; i < 100'000; ++i) mostKeys += 'n';
    EXPECT_EQ(render({"--keys", script("most.keys", mostKeys).string(), "--text"}).exitCode, 0);
}

TEST_F(RenderTool, TheProgramsOwnEndsGiveItsExitCodeAndItsLastScreen) {
    struct Case {
        const char* name;
        std::string keys;
        std::vector<std::string> extra;
        int exitCode;
        std::vector<std::string> shown; // texts the last screen holds
    };
    const Case cases[] = {
        {"answer n", defaultDairyScript() + "n", {}, 0, {}},
        {"break on the title", "{Break}", {}, 255, {}},
        {"break in the building data", "{Enter}{Enter}n{Enter}10{Break}", {}, 255, {}},
        {"no graphics",
         defaultDairyScript(),
         {"--no-graphics"},
         1,
         {"Graphics init error: ", "(You probably don't have a graphics card!)"}},
        {"keys run out on the ready screen", "{Enter}{Enter}n", {}, 0, {"You are now ready to enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> extra = c.extra;
        extra.push_back("--text");
        const fs::path out =
            renderInto(c.name, script(std::string(c.name) + ".keys", c.keys), extra, c.exitCode);
        const std::string text = fileText(out / "screen.txt");
        ASSERT_EQ(utf8Lines(text).size(), 25U);
        for (const std::string& shown : c.shown) EXPECT_NE(text.find(shown), std::string::npos) << shown;
        if (c.shown.empty() && c.exitCode == 0) {
            // The program ended by restoring a clean text screen.
            EXPECT_EQ(text.find_first_not_of(" \n"), std::string::npos) << text;
        }
    }
}

TEST_F(RenderTool, AScriptOrArgumentThatCannotBeFollowedGivesExitTwoAndOneLine) {
    const fs::path keys = script("good.keys", "{Enter}");
    const fs::path blocker = script("a-file", "not a directory");
    struct Case {
        std::vector<std::string> args;
        std::string mentions; // what the message must name
    };
    const Case cases[] = {
        {{"--keys", script("bad-name.keys", "12{Nope}").string()}, "{Nope}"},
        {{"--keys", script("unclosed.keys", "{Enter}{Ent").string()}, "unclosed"},
        {{"--keys", script("control.keys", "1\t2").string()}, "control character"},
        {{"--keys", (dir / "no-such.keys").string()}, "no-such.keys"},
        {{"--keys", dir.string()}, "directory"},
        {{}, "--keys"},
        {{"--keys"}, "--keys"},
        {{"--keys", keys.string(), "--frobnicate"}, "--frobnicate"},
        {{"--keys", keys.string(), "--scale", "0"}, "--scale"},
        {{"--keys", keys.string(), "--scale", "2x"}, "--scale"},
        {{"--keys", keys.string(), "--every=yes"}, "--every"},
        {{"--keys", keys.string(), "--out", blocker.string()}, "a-file"},
        {{"--keys", keys.string(), "--out", (blocker / "sub").string()}, "a-file/sub"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += arg + " ";
        SCOPED_TRACE(shown);
        const ChildResult result = render(c.args);
        EXPECT_EQ(result.exitCode, 2);
        ASSERT_FALSE(result.err.empty());
        EXPECT_EQ(result.err.rfind("barnvent-render: ", 0), 0U) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(dir / "screen.png"));
    }
}

TEST_F(RenderTool, HelpNamesTheOptionsAndEveryKeyOfTheScriptSyntax) {
    const ChildResult result = render({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
    for (const char* option :
         {"--keys", "--out", "--every", "--text", "--no-graphics", "--scale", "--help", "--version"}) {
        EXPECT_NE(result.out.find(option), std::string::npos) << option;
    }
    EXPECT_NE(result.out.find("at most 1,000,000 bytes and 100,000 keys"), std::string::npos);
    const std::string names = keyScriptNames();
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = std::min(names.find(' ', at), names.size());
        const std::string name = names.substr(at, end - at);
        EXPECT_NE(result.out.find(name), std::string::npos) << name;
        at = end + 1;
    }
}

TEST_F(RenderTool, VersionNamesTheProgramAndItsVersion) {
    const ChildResult result = render({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "barnvent-render " BARNVENT_VERSION "\n");
    EXPECT_EQ(result.err, "");
}

} // namespace
} // namespace barnvent
