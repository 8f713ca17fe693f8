// real_name_check_test.cpp: identity-number form checks on valid and broken numbers
#include "game/platform/real_name_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* number;
  bool form18;
  bool form15;
  const char* why;
};

const Case kCases[] = {
    // Valid 18-character numbers (check characters computed by hand from the weights).
    {"11010519491231002x", true, false, "check character x"},
    {"11010519491231002X", true, false, "upper-case X"},
    {"440304200002291236", true, false, "29 February of a leap year"},
    {"650102198507154566", true, false, "region 65"},
    {"910000199912310075", true, false, "region 91"},
    {"530121196201010343", true, false, "region 53"},
    // Broken 18-character numbers.
    {"440304200002291237", false, false, "wrong check character"},
    {"11010519491231002Y", false, false, "check character not in the table"},
    {"10010519491231001x", false, false, "region prefix 10"},
    {"720105194912310015", false, false, "region prefix 72"},
    {"110105190002291239", false, false, "1900 is no leap year"},
    {"110105199902291235", false, false, "1999 is no leap year"},
    {"110105200013011235", false, false, "month 13"},
    {"110105200002301237", false, false, "30 February"},
    {"1101051949123100X2", false, false, "X among the leading digits"},
    {"11010519491231002", false, false, "too short"},
    {"", false, false, "empty"},
    {" 11010519491231002x", false, false, "leading space"},
    {"-11010519491231002x", false, false, "sign"},
    // Only the 18th character is compared; what follows it just has to parse.
    {"11010519491231002x1", true, false, "a trailing digit"},
    // Born 1901 to 1912: characters 7 to 12 read as a yyMMdd date, so the 15-digit form passes.
    {"110105191001011230", false, true, "wrong check character, but 19-10-01 is a date"},
    // 15-digit numbers.
    {"110105491231002", false, true, "valid 15-digit number"},
    {"110105960229002", false, true, "29 February 1996"},
    {"110105000229002", false, false, "29 February 1900"},
    {"110105491301002", false, false, "month 13"},
    {"100105491231002", false, false, "region prefix 10"},
    {"11010549123100", false, false, "14 digits"},
    {"11010549123100a", false, false, "a letter"},
};

TEST(RealNameCheckTest, AcceptsAndRejectsByEitherForm) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.number) + ": " + c.why);
    EXPECT_EQ(game::CheckIDCard18(c.number), c.form18);
    EXPECT_EQ(game::CheckIDCard15(c.number), c.form15);
    EXPECT_EQ(game::CheckIDCard(c.number), c.form18 || c.form15);
  }
}

// For anyone born 1913 to 1999, characters 7 to 12 are never a date, so the check character
// catches every single-digit change in the sequence number.
TEST(RealNameCheckTest, ChangedSequenceDigitFails) {
  for (const std::string valid : {"650102198507154566", "530121196201010343", "11010519491231002x"}) {
    for (int position = 14; position <= 16; ++position) {
      for (char digit = '0'; digit <= '9'; ++digit) {
        if (digit == valid[position]) continue;
        std::string changed = valid;
        changed[position] = digit;
        SCOPED_TRACE(changed);
        EXPECT_FALSE(game::CheckIDCard(changed));
      }
    }
  }
}

}  // namespace
