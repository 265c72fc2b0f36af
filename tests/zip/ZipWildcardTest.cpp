/*
 * Tests CZipArchive::CWildcard, the glob matcher for entry names. It covers IsMatch on
 * parameterised pattern and text pairs, the result codes of Match, case folding, pattern
 * validation, and a many-star pattern against a long text. PrintEscaped and PrintTo let gtest show
 * each pair as printable text, with bytes outside printable ASCII written as hex escapes.
 */
#include <gtest/gtest.h>

#include "zip/ZipWildcard.h"

namespace {

using W = CZipArchive::CWildcard;

struct MatchCase {
  const char* pattern;
  const char* text;
  bool matches;
};

// Bytes outside printable ASCII as \xHH, so that every name is plain text.
void PrintEscaped(const char* text, std::ostream* os) {
  static const char kHex[] = "0123456789ABCDEF";
  *os << '"';
  for (const char* p = text; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    // 0x20 to 0x7E is printable ASCII. Every other byte, including those above 0x7F, becomes \x
    // and two hex digits, for example 0x0A prints as \x0A.
    if (byte >= 0x20 && byte < 0x7F)
      *os << *p;
    else
      *os << "\\x" << kHex[byte >> 4] << kHex[byte & 0xF];
  }
  *os << '"';
}

// The case by its pattern and text: the test list and a failure show them,
// never the struct's raw bytes (which hold pointers and differ from build to
// build).
void PrintTo(const MatchCase& c, std::ostream* os) {
  PrintEscaped(c.pattern, os);
  *os << " on ";
  PrintEscaped(c.text, os);
}

class WildcardMatch : public ::testing::TestWithParam<MatchCase> {};

// A standard glob: a star backtracks over every place the rest could start.
TEST_P(WildcardMatch, StandardGlob) {
  // The second argument is case sensitivity, here on.
  const W wildcard(GetParam().pattern, true);
  EXPECT_EQ(wildcard.IsMatch(GetParam().text), GetParam().matches) << GetParam().pattern << " / " << GetParam().text;
}

// The cases show that [c-a] matches like [a-c], so a range's ends may come in either order. Both !
// and ^ negate a class, and a backslash makes a star literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardMatch,
    ::testing::Values(MatchCase{"*.txt", "readme.txt", true}, MatchCase{"*.txt", "readme.tx", false},
                      MatchCase{"*ab", "aab", true}, MatchCase{"*ab", "xab", true}, MatchCase{"*c", "abc", true},
                      MatchCase{"**", "", true}, MatchCase{"*", "", true}, MatchCase{"?", "", false},
                      MatchCase{"a*b*c", "aXbYbZc", true}, MatchCase{"a*b*c", "aXbYbZ", false},
                      MatchCase{"[a-c]x", "bx", true}, MatchCase{"[c-a]x", "bx", true},
                      MatchCase{"[!a-c]x", "bx", false}, MatchCase{"[!a-c]x", "dx", true},
                      MatchCase{"[^a]", "b", true}, MatchCase{"\\*", "*", true}, MatchCase{"\\*", "a", false},
                      MatchCase{"*?", "", false}, MatchCase{"?*", "a", true},
                      MatchCase{"[\xe0-\xef]", "\xe9", true},  // bytes compare unsigned
                      MatchCase{"[a-\xff]", "z", true}, MatchCase{"[a-\xff]", "A", false},
                      MatchCase{"*\xc3\xa9", "caf\xc3\xa9", true}, MatchCase{"docs/*", "docs/x.cal", true}));

TEST(Wildcard, ResultCodes) {
  // The codes follow where matching stopped: text ran out under "?", a negated range held the
  // byte, the text outlived the pattern, a literal differed, or the whole text matched.
  EXPECT_EQ(W::Match("?", ""), W::matchAbort);
  EXPECT_EQ(W::Match("[!a-c]x", "bx"), W::matchRange);
  EXPECT_EQ(W::Match("ab", "abc"), W::matchEnd);
  EXPECT_EQ(W::Match("ab", "ax"), W::matchLiteral);
  EXPECT_EQ(W::Match("*ab", "aab"), W::matchValid);
}

TEST(Wildcard, CaseInsensitiveLowercasesBothSides) {
  EXPECT_TRUE(W("*.TXT", false).IsMatch("README.txt"));
  EXPECT_FALSE(W("*.TXT", true).IsMatch("README.txt"));
}

TEST(Wildcard, Validation) {
  struct Case {
    const char* pattern;
    int error;
  };
  for (const Case c : {Case{"[]", W::patternEmpty}, Case{"[a", W::patternClose}, Case{"a\\", W::patternEsc},
                       Case{"[a-]", W::patternRange}, Case{"[a-c]*.t?t", W::patternValid},
                       Case{"\\[x", W::patternValid}}) {
    // error is preset to 99, so the check proves that IsPatternValid writes a code for valid
    // patterns too.
    int error = 99;
    EXPECT_EQ(W::IsPatternValid(c.pattern, &error), c.error == W::patternValid) << c.pattern;
    EXPECT_EQ(error, c.error) << c.pattern;
  }
  EXPECT_TRUE(W::IsPattern("a*"));
  EXPECT_FALSE(W::IsPattern("plain.txt"));
}

TEST(Wildcard, ManyStarsDoNotExplode) {
  const std::string text(2000, 'a');
  // Each of the nine stars can start at many of the 2000 places, and there is no b to find. The
  // test expects false, so matching must not go through every combination.
  EXPECT_FALSE(W("*a*a*a*a*a*a*a*a*a*b", true).IsMatch(text));
}

}  // namespace
