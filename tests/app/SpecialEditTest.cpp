// The character filter of the special edit box, a line per flag set and
// character typed.
#include <gtest/gtest.h>

#include "app/desktop/SpecialEdit.h"

namespace {

// Each row gives a filter, a typed character, whether it passes, and the character entered when it
// does.
TEST(SpecialEdit, FilterCharTable) {
  using F = CSpecialEdit::Filter;
  struct Case {
    F filter;
    char typed;
    bool passes;
    char entered;
  };
  // Filters are built by position: from the rows, the first flag turns small letters into
  // capitals, the second admits only letters, the third only digits, and the fourth adds '.', '+'
  // and '-' to the digits. With no flags, letters, digits and backspace pass, while comma, space
  // and '-' do not.
  const F none{}, upper{true, false, false, false}, letters{false, true, false, false},
      digits{false, false, true, false}, signs{false, false, true, true}, upper_letters{true, true, false, false};
  const Case cases[] = {
      {none, 'a', true, 'a'},          {none, '7', true, '7'},          {none, ',', false, 0},
      {none, ' ', false, 0},           {none, '\b', true, '\b'},        {none, '-', false, 0},
      {upper, 'q', true, 'Q'},         {upper, 'Q', true, 'Q'},         {upper, '3', true, '3'},
      {letters, 'x', true, 'x'},       {letters, '5', false, 0},        {letters, '\b', true, '\b'},
      {digits, '5', true, '5'},        {digits, 'x', false, 0},         {digits, '.', false, 0},
      {signs, '.', true, '.'},         {signs, '+', true, '+'},         {signs, '-', true, '-'},
      {signs, 'e', false, 0},          {upper_letters, 'z', true, 'Z'}, {upper_letters, '0', false, 0},
  };
  // entered is compared only for characters that pass; for refused ones its value is not checked.
  for (const Case& c : cases) {
    unsigned entered = 0;
    const bool passes = CSpecialEdit::FilterChar(c.filter, static_cast<unsigned char>(c.typed), entered);
    EXPECT_EQ(passes, c.passes) << "'" << c.typed << "'";
    if (c.passes) {
      EXPECT_EQ(entered, static_cast<unsigned char>(c.entered)) << "'" << c.typed << "'";
    }
  }
  // Characters beyond ASCII are neither letters nor digits here.
  unsigned entered = 0;
  // 0xE9 is a byte above 127; even the filter with no flags refuses it.
  EXPECT_FALSE(CSpecialEdit::FilterChar(none, 0xE9, entered));
}

}  // namespace
