#pragma once

#include "console/console.h"

#include <string_view>

namespace barnvent {

// Code page 437 double-line box characters.
constexpr char boxTopLeft = static_cast<char>(201);
constexpr char boxTopRight = static_cast<char>(187);
constexpr char boxBottomLeft = static_cast<char>(200);
constexpr char boxBottomRight = static_cast<char>(188);
constexpr char boxHorizontal = static_cast<char>(205);
constexpr char boxVertical = static_cast<char>(186);

// Reads one number into `field`. A bad token sounds the bell, the echo is erased from where the
// entry began to the end of the row, and the number is typed again at the same place.
void readNumber(Console& console, double& field);

// Waits for one of the accepted keys (given as upper-case letters), leaving each key read in
// `key` as typed. Other keys are ignored: no echo, no bell, nothing moves.
void readChoice(Console& console, char& key, std::string_view accepted);

// The upper-case form of a key as typed.
char upperKey(char key);

// A box of double lines with corners (x1, y1) and (x2, y2) in the current colours.
void drawDoubleFrame(Console& console, int x1, int y1, int x2, int y2);

// The screen black, a band in bandColour across the full width from row 3 to bandBottomRow,
// and the black inside of the band (columns 3 to 78) the active window in textColour.
void openFramedScreen(Console& console, int bandColour, int bandBottomRow, int textColour);

} // namespace barnvent
