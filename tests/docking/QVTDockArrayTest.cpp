/*
 * Checks QVTDockArray, the ordered list of row ends, bars and placeholder ids that lays out a dock
 * bar, against the rule that it starts and ends with a row end and holds each bar once. FakeBars
 * answers the array's questions about a bar from a FakeBar whose address is the bar handle, so
 * tests control visibility, ids, rectangles and which bars must stand alone. Describe renders the
 * list as text, and BrokenInvariant and HasEmptyRow check its shape after each edit. Most tests
 * build the rows |ab|c| and then apply an insertion, removal, restore or drop.
 */
#include "docking/QVTDockArray.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace docking;

// alone marks a bar that must have a row to itself, and rect is read only by the drop tests.
struct FakeBar {
  ui::UINT id = 0;
  bool visible = true;
  bool alone = false;
  ui::RECT rect;
};

class FakeBars : public QVTDockArray::Bars {
 public:
  bool IsVisible(QVTDockArray::Bar bar) const override { return Get(bar).visible; }
  bool StaysAloneInRow(QVTDockArray::Bar bar) const override { return Get(bar).alone; }
  ui::UINT BarId(QVTDockArray::Bar bar) const override { return Get(bar).id; }
  ui::RECT BarRect(QVTDockArray::Bar bar) const override { return Get(bar).rect; }

 private:
  // Every handle the array passes back must be the address of a FakeBar, as the fixture's Bar()
  // gives.
  static const FakeBar& Get(QVTDockArray::Bar bar) { return *static_cast<const FakeBar*>(bar); }
};

// "|" a row end, a letter a bar, a number a placeholder.
std::string Describe(const QVTDockArray& array, const std::map<const void*, char>& names) {
  std::string text;
  for (const QVTDockArray::Entry& e : array.Entries()) {
    if (e.IsRowEnd()) {
      text += '|';
    } else if (e.IsBar()) {
      text += names.at(e.bar);
    } else {
      // Placeholders print as their decimal id, so bar b's 0xE901 shows as 59649.
      text += std::to_string(e.placeholder);
    }
  }
  return text;
}

// Empty when the list holds together, else what is wrong.
std::string BrokenInvariant(const QVTDockArray& array) {
  const auto& entries = array.Entries();
  // Checking both ends first means a bar is never the first or last entry, which keeps the i - 1
  // and i + 1 reads below in range.
  if (entries.empty() || !entries.front().IsRowEnd()) {
    return "does not start with a row end";
  }
  if (!entries.back().IsRowEnd()) {
    return "last row has no end";
  }
  std::set<const void*> seen;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i].IsBar()) {
      continue;
    }
    if (!seen.insert(entries[i].bar).second) {
      return "a bar twice at " + std::to_string(i);
    }
    if (static_cast<const FakeBar*>(entries[i].bar)->alone &&
        (!entries[i - 1].IsRowEnd() || !entries[i + 1].IsRowEnd())) {
      return "a bar that stays alone shares its row at " + std::to_string(i);
    }
  }
  return "";
}

bool HasEmptyRow(const QVTDockArray& array) {
  const auto& entries = array.Entries();
  // Two row ends side by side mean an empty row; the single entry of an empty list is not one.
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].IsRowEnd() && entries[i - 1].IsRowEnd()) {
      return true;
    }
  }
  return false;
}

class QVTDockArrayTest : public ::testing::Test {
 protected:
  QVTDockArrayTest() {
    for (int i = 0; i < 6; ++i) {
      bars_[i].id = 0xE900 + i;
      names_[&bars_[i]] = static_cast<char>('a' + i);
    }
  }
  std::string Text() const { return Describe(array_, names_); }
  QVTDockArray::Bar Bar(int i) { return &bars_[i]; }

  FakeBar bars_[6];
  std::map<const void*, char> names_;
  FakeBars queries_;
  // queries_ is declared before array_, so it is built before the array is given it.
  QVTDockArray array_{queries_};
};

TEST_F(QVTDockArrayTest, StartsWithARowEnd) {
  EXPECT_EQ(Text(), "|");
  EXPECT_EQ(array_.RowCount(), 0);
  EXPECT_EQ(array_.InsertFirstRow(Bar(0)), 1);
  EXPECT_EQ(Text(), "|a|");
  array_.InsertFirstRow(Bar(1));
  EXPECT_EQ(Text(), "|b|a|");
  array_.AppendRow(Bar(2));
  EXPECT_EQ(Text(), "|b|a|c|");
  EXPECT_EQ(array_.RowCount(), 3);
}

struct RowCase {
  const char* name;
  QVTDockArray::Position position;
  const char* after;
};

// Starting from |ab|c|: rows 0 and 1.
TEST_F(QVTDockArrayTest, InsertBarInRowTable) {
  // Positions read as row, column and flags. kColumnFromEnd counts columns from the row's end and
  // kRowFromLast takes the last row; rows below 0 or past the end make new rows there, and going
  // two rows beyond leaves an empty row between.
  const std::vector<RowCase> cases = {
      {"row 0 column 0", {0, 0, 0}, "|dab|c|"},
      {"row 0 column 1", {0, 1, 0}, "|adb|c|"},
      {"row 0 past the end", {0, 9, 0}, "|abd|c|"},
      {"row 0 from the end", {0, 0, QVTDockArray::kColumnFromEnd}, "|abd|c|"},
      {"row 0 one from the end", {0, 1, QVTDockArray::kColumnFromEnd}, "|adb|c|"},
      {"new row at row 1", {1, 3, QVTDockArray::kNewRow}, "|ab|d|c|"},
      {"last row", {0, 9, QVTDockArray::kRowFromLast}, "|ab|cd|"},
      {"row before the first", {-1, 0, 0}, "|d|ab|c|"},
      {"two rows before the first", {-2, 0, 0}, "|d||ab|c|"},
      {"the row after the last", {2, 0, 0}, "|ab|c|d|"},
      {"two rows after the last", {3, 0, 0}, "|ab|c||d|"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    QVTDockArray array(queries_);
    array.AppendRow(Bar(0));
    array.InsertBarInRow(Bar(1), {0, 1, 0});
    array.AppendRow(Bar(2));
    ASSERT_EQ(Describe(array, names_), "|ab|c|");
    array.InsertBarInRow(Bar(3), c.position);
    EXPECT_EQ(Describe(array, names_), c.after);
    EXPECT_EQ(BrokenInvariant(array), "");
  }
}

TEST_F(QVTDockArrayTest, ColumnsCountVisibleBarsOnly) {
  array_.AppendRow(Bar(0));
  array_.InsertBarInRow(Bar(1), {0, 1, 0});
  // With a hidden, column 1 counts from b, the first visible bar, so c lands after b; the hidden
  // bar also has no position.
  bars_[0].visible = false;
  array_.InsertBarInRow(Bar(2), {0, 1, 0});
  EXPECT_EQ(Text(), "|abc|");
  QVTDockArray::BarPosition position;
  ASSERT_TRUE(array_.GetBarPosition(Bar(2), position));
  EXPECT_EQ(position.row, 0);
  EXPECT_EQ(position.position, 1);
  EXPECT_FALSE(array_.GetBarPosition(Bar(0), position));
}

TEST_F(QVTDockArrayTest, ABarThatStaysAloneNeverSharesItsRow) {
  bars_[5].alone = true;
  array_.AppendRow(Bar(0));
  array_.InsertBarInRow(Bar(1), {0, 1, 0});
  // f stays alone, so putting it at column 1 splits row 0 into rows for a, f and b.
  array_.InsertBarInRow(Bar(5), {0, 1, 0});
  EXPECT_EQ(Text(), "|a|f|b|");
  // Row 1 now belongs to f, so c gets a new row in front of it.
  array_.InsertBarInRow(Bar(2), {1, 0, 0});
  EXPECT_EQ(Text(), "|a|c|f|b|");
  EXPECT_EQ(BrokenInvariant(array_), "");
}

TEST_F(QVTDockArrayTest, RemoveLeavesAPlaceholderOnceAndCollapsesEmptyRows) {
  array_.AppendRow(Bar(0));
  array_.AppendRow(Bar(1));
  array_.InsertBarInRow(Bar(2), {1, 1, 0});
  EXPECT_EQ(Text(), "|a|bc|");
  // Removing b with true leaves its id as a placeholder where it stood; removing a with false
  // leaves nothing, and its emptied row goes.
  array_.RemoveControlBar(Bar(1), true);
  EXPECT_EQ(Text(), "|a|59649c|");
  array_.RemoveControlBar(Bar(0), false);
  EXPECT_EQ(Text(), "|59649c|");
  EXPECT_EQ(array_.RowCount(), 1);
  EXPECT_TRUE(array_.ReplacePlaceholder(bars_[1].id, Bar(1)));
  EXPECT_EQ(Text(), "|bc|");
  // A second placeholder for an id already held is not kept.
  array_.RemoveControlBar(Bar(1), true);
  array_.InsertBarInRow(Bar(1), {0, 0, QVTDockArray::kNewRow});
  // b's id is already held by a placeholder, so this removal adds none and b's own row collapses.
  array_.RemoveControlBar(Bar(1), true);
  EXPECT_EQ(Text(), "|59649c|");
  array_.RemovePlaceholder(bars_[1].id);
  EXPECT_EQ(Text(), "|c|");
  array_.RemoveControlBar(Bar(2), false);
  EXPECT_EQ(Text(), "|");
}

struct RestoreCase {
  const char* name;
  std::vector<ui::UINT> stored;  // 'a'-'f' are 0xE900-0xE905; P() marks a placeholder
  const char* after;
};

// Stored placeholders are ids offset by kStoredPlaceholder, so P(d) is told apart from the plain
// id d.
constexpr ui::UINT P(ui::UINT id) { return id + QVTDockArray::kStoredPlaceholder; }

// Starting from |ab|c| with the stored list's bars docked (a = 59648,
// d = 59651, e = 59652 as placeholders).
TEST_F(QVTDockArrayTest, RestoredPlaceholdersTakeTheirStoredPlaces) {
  constexpr ui::UINT a = 0xE900, b = 0xE901, c = 0xE902, d = 0xE903, e = 0xE904;
  // In the last case c stays docked in row 1, yet its placeholder still goes between a and b,
  // where the stored list placed it.
  const std::vector<RestoreCase> cases = {
      {"after the bar before it", {a, P(d), b, 0, c, 0}, "|a59651b|c|"},
      {"before the bar after it when first", {P(d), a, b, 0, c, 0}, "|59651ab|c|"},
      {"a run keeps its order", {a, P(d), P(e), b, 0, c, 0}, "|a5965159652b|c|"},
      {"a row of its own between rows", {a, b, 0, P(d), 0, c, 0}, "|ab|59651|c|"},
      {"a row of its own first", {P(d), 0, a, b, 0, c, 0}, "|59651|ab|c|"},
      {"a row of its own last", {a, b, 0, c, 0, P(d), 0}, "|ab|c|59651|"},
      {"two rows of their own in order", {P(d), 0, a, b, 0, P(e), 0, c, 0}, "|59651|ab|59652|c|"},
      {"a list without its last row end", {a, b, 0, P(d)}, "|ab|59651|c|"},
      {"a bar the list names gets none", {a, P(b), b, 0, c, 0}, "|ab|c|"},
      {"one placeholder per id", {a, P(d), P(d), b, 0, c, 0}, "|a59651b|c|"},
      {"an id of 0 is no placeholder", {a, P(0), b, 0, c, 0}, "|ab|c|"},
      {"a bar still here from before", {a, P(c), b, 0}, "|a59650b|c|"},
  };
  for (const RestoreCase& rc : cases) {
    SCOPED_TRACE(rc.name);
    QVTDockArray array(queries_);
    array.AppendRow(Bar(0));
    array.InsertBarInRow(Bar(1), {0, 1, 0});
    array.AppendRow(Bar(2));
    array.RestorePlaceholders(rc.stored);
    EXPECT_EQ(Describe(array, names_), rc.after);
    EXPECT_EQ(BrokenInvariant(array), "");
  }
}

// A bar that stood here before the layout came leaves no second
// placeholder when it goes, and comes back to the restored one.
TEST_F(QVTDockArrayTest, ABarLeavingAfterARestoreComesBackToTheRestoredPlace) {
  array_.AppendRow(Bar(0));
  array_.InsertBarInRow(Bar(1), {0, 1, 0});
  array_.AppendRow(Bar(2));
  // The stored list puts c's placeholder between a and b while c is still docked, giving
  // |a59650b|c|.
  array_.RestorePlaceholders({bars_[0].id, P(bars_[2].id), bars_[1].id, 0});
  array_.RemoveControlBar(Bar(2), true);
  EXPECT_EQ(Text(), "|a59650b|");
  EXPECT_TRUE(array_.ReplacePlaceholder(bars_[2].id, Bar(2)));
  EXPECT_EQ(Text(), "|acb|");
}

// Bars of 100 x 30 in rows 0-30 and 30-60 of a top dock bar.
TEST_F(QVTDockArrayTest, InsertRowAtTheDropPoint) {
  struct DropCase {
    const char* name;
    ui::POINT centre;
    int dropLeft;
    const char* after;
  };
  // The dropped rectangle is 50 wide from dropLeft and 20 high around the centre. The centre's y
  // picks a row by the bars' y ranges and its x picks the slot: x 20, left of a's midpoint 50,
  // goes before a; x 80 goes after a; x 250, past b, goes to the row's end; y 100 makes a new last
  // row.
  const std::vector<DropCase> cases = {
      {"left half of a", {20, 15}, 10, "|dab|c|"},
      {"right of b, its row's last", {250, 15}, 240, "|abd|c|"},
      {"right half of a goes on to b", {80, 15}, 60, "|adb|c|"},
      {"below every row", {20, 100}, 10, "|ab|c|d|"},
  };
  bars_[0].rect = {0, 0, 100, 30};
  bars_[1].rect = {100, 0, 200, 30};
  bars_[2].rect = {0, 30, 100, 60};
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.name);
    QVTDockArray array(queries_);
    array.AppendRow(Bar(0));
    array.InsertBarInRow(Bar(1), {0, 1, 0});
    array.AppendRow(Bar(2));
    array.InsertRowAt(Bar(3), {c.dropLeft, c.centre.y - 10, c.dropLeft + 50, c.centre.y + 10}, c.centre, true);
    EXPECT_EQ(Describe(array, names_), c.after);
    EXPECT_FALSE(HasEmptyRow(array));
  }
}

// Seeded random edits; after each the list holds together, and the edits
// that do not ask for rows beyond the existing ones leave no empty row.
TEST_F(QVTDockArrayTest, RandomEditsKeepTheInvariants) {
  bars_[4].alone = true;
  bars_[5].alone = true;
  // Forty fixed seeds make every failure repeatable from the seed and step in its message.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    QVTDockArray array(queries_);
    unsigned state = seed;
    // This is a linear congruential step; the low 8 bits are dropped before the remainder, giving
    // a value from 0 to n - 1.
    auto next = [&state](unsigned n) {
      state = state * 1664525u + 1013904223u;
      return static_cast<int>((state >> 8) % n);
    };
    for (int step = 0; step < 200; ++step) {
      QVTDockArray::Bar bar = Bar(next(6));
      const int rows = array.RowCount();
      const int op = next(6);
      std::string what;
      // A bar already in the list is always removed, half the time leaving a placeholder, so every
      // insertion below gets a bar that is not in the list.
      if (array.FindBar(bar) >= 0) {
        what = "remove";
        array.RemoveControlBar(bar, next(2) == 0);
      } else if (op == 0) {
        what = "first row";
        array.InsertFirstRow(bar);
      } else if (op == 1) {
        what = "append";
        array.AppendRow(bar);
      } else if (op == 2 && array.ReplacePlaceholder(static_cast<FakeBar*>(bar)->id, bar)) {
        what = "placeholder";
      } else if (op == 3) {
        what = "drop";
        const int y = next(90);
        array.InsertRowAt(bar, {next(300), y - 5, 300, y + 5}, {next(300), y}, true);
      } else {
        what = "row and column";
        const ui::UINT flags = static_cast<ui::UINT>(next(8));
        // The row runs from 0 to the current row count, the column from -1 to 2, and the flags
        // from 0 to 7, any mix of the three low flag bits.
        array.InsertBarInRow(bar, {next(rows + 1), next(4) - 1, flags});
      }
      ASSERT_EQ(BrokenInvariant(array), "") << "seed " << seed << " step " << step << " " << what << ": "
                                             << Describe(array, names_);
      // Row-and-column insertions may name rows beyond the existing ones, which the table test
      // shows can leave empty rows, so only the other edits are held to having none.
      if (what != "row and column") {
        ASSERT_FALSE(HasEmptyRow(array)) << "seed " << seed << " step " << step << " " << what << ": "
                                         << Describe(array, names_);
      }
    }
  }
}

}  // namespace
