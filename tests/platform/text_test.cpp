// SPDX-License-Identifier: GPL-3.0-or-later
// The text and date utilities.
#include <string>

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/text/text.h"

namespace {

using namespace platform;

// Fixed inputs are compared with exact results, mostly at the edges where the text functions
// change behaviour: the ends of int16_t, the bytes around the blanks, and lengths at a limit. The
// tests share no state except the clock, which one of them replaces and puts back.
TEST(TextUtilities, Numbers) {
  const struct {
    int16_t n;
    const char* text;
    const char* justified;
  } cases[] = {
      {0, "0", "     0"},       {-5, "-5", "    -5"},          {42, "42", "    42"},
      {32767, "32767", " 32767"}, {-32768, "-32768", "-32768"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntToText(c.n), c.text);
    EXPECT_EQ(RightJustify6(c.n), c.justified);
  }
  EXPECT_EQ(BoolToText(true), "true");
  EXPECT_EQ(BoolToText(false), "false");
}

// A short number gets a leading zero and a long one loses its end, not its start: 7 gives "07",
// 123 gives "12" and not "23".
TEST(TextUtilities, TwoDigitsKeepsTheFirstTwo) {
  const struct {
    uint16_t n;
    const char* text;
  } cases[] = {{0, "00"}, {7, "07"}, {10, "10"}, {12, "12"}, {99, "99"}, {123, "12"}, {65535, "65"}};
  for (const auto& c : cases) EXPECT_EQ(TwoDigits(c.n), c.text) << c.n;
}

// Blanks are the bytes up to 0x20, NUL included. 0x7F and 0x82 must stay, though 0x82 is negative
// where char is signed.
TEST(TextUtilities, TrimmingTreatsControlCharactersAsBlanks) {
  EXPECT_EQ(TrimTrailing(" \t\x01\x1F  "), "");
  EXPECT_EQ(TrimTrailing("word\t"), "word");
  EXPECT_EQ(TrimTrailing("  two words \r\n"), "  two words");
  EXPECT_EQ(TrimTrailing("caf\x82"), "caf\x82") << "accented letters are not blanks";
  EXPECT_EQ(TrimTrailing("x\x7F"), "x\x7F");
  // The explicit length is needed: built from the bare literal, the string would end before the
  // NUL and the case would test nothing.
  EXPECT_EQ(TrimTrailing(std::string("a\0", 2)), "a");
  EXPECT_EQ(TrimLeading(std::string("\x09 \x00word ", 8)), "word ");
  EXPECT_EQ(TrimLeading("   "), "");
  EXPECT_EQ(TrimLeading(""), "");
  EXPECT_EQ(TrimLeading(TrimTrailing("  both ends  ")), "both ends");
}

TEST(TextUtilities, DecimalNumbersAndFields) {
  EXPECT_EQ(DecimalNumber("250"), 250);
  EXPECT_EQ(DecimalNumber("+7"), 7);
  EXPECT_EQ(DecimalNumber("-12"), -12);
  EXPECT_EQ(DecimalNumber("99999"), 99999);
  EXPECT_EQ(DecimalNumber("100000"), std::nullopt);
  EXPECT_EQ(DecimalNumber(""), std::nullopt);
  EXPECT_EQ(DecimalNumber("-"), std::nullopt);
  EXPECT_EQ(DecimalNumber(" 5"), std::nullopt) << "the caller removes blanks";
  EXPECT_EQ(DecimalNumber("5a"), std::nullopt);
  // The width applies before the blanks go: " 42 " is read as " 42" and gives 42. A blank between
  // digits makes the field no number.
  EXPECT_EQ(DecimalField(" 42 ", 3), 42);
  EXPECT_EQ(DecimalField("\t9", 3), 9) << "control characters are blanks";
  EXPECT_EQ(DecimalField("12345", 3), 123) << "only the field's width is read";
  EXPECT_EQ(DecimalField("4 2", 3), std::nullopt);
  EXPECT_EQ(DecimalField("   ", 3), std::nullopt);
}

// The characters next to the letters in ASCII, @ [ ` and {, catch a range that is one too wide.
TEST(TextUtilities, UpperTextChangesOnlyAtoZAndKeepsEighty) {
  EXPECT_EQ(UpperText("abc xyz ABC 09 {@`[}"), "ABC XYZ ABC 09 {@`[}");
  EXPECT_EQ(UpperText("\x82t\x82"), "\x82T\x82");
  EXPECT_EQ(UpperText(""), "");
  EXPECT_EQ(UpperText(std::string(100, 'q')), std::string(80, 'Q'));
}

TEST(TextUtilities, DateTimeStamp) {
  // Seconds are dropped, not rounded: 09:07:59 stays 09:07.
  EXPECT_EQ(DateTimeStamp(DateTime{1991, 3, 5, 9, 7, 59, 99}), "03/05/1991 09:07");
  EXPECT_EQ(DateTimeStamp(DateTime{2026, 12, 31, 23, 59, 0, 0}), "12/31/2026 23:59");
  EXPECT_EQ(DateTimeStamp(DateTime{2000, 1, 1, 0, 0, 0, 0}), "01/01/2000 00:00");

  platform::SetClockForTesting([] { return platform::ClockReading{1991, 3, 5, 9, 7, 30, 0}; });
  EXPECT_EQ(DateTimeStamp(), "03/05/1991 09:07");
  platform::SetClockForTesting(nullptr);
}

TEST(TextUtilities, CutKeepsTheCapacity) {
  EXPECT_EQ(Cut("abcdef", 3), "abc");
  EXPECT_EQ(Cut("ab", 3), "ab");
  EXPECT_EQ(Cut("ab", 0), "");
}

}  // namespace
