/*
 * Tests QVTCustomToolBarInfoEx, which records a custom toolbar's title and button list.
 * PackButtons turns the buttons into bytes, and UnpackButtons turns bytes back into whole records.
 * A record can be saved and loaded three ways: Serialize through a CArchive, SaveState and
 * LoadState through the fixture's profile, and SaveToNode and LoadFromNode through a persistent
 * tree. IsEmptiedOnPurpose must tell a list saved empty from one that only reads as empty.
 */
#include "docking/QVTCustomToolBarInfoEx.h"

#include <gtest/gtest.h>

#include "docking/QVTPersistentTreeNode.h"
#include "tests/docking/DockStateFixture.h"

namespace docking {
namespace {

using Buttons = std::vector<QVTBtnInfo>;
using CustomToolBarStateTest = test::DockStateTest;

// The expected sizes fit five bytes for each record plus its extra bytes: 5 + 255 for the first
// record and 5 for the separator make 265.
TEST(CustomToolBarButtons, PackAndUnpack) {
  struct Case {
    const char* name;
    Buttons buttons;
    std::size_t packed_size;
  } cases[] = {
      {"empty", {}, 0},
      {"separator", {{0, {}}}, 5},
      {"extra of 255", {{0x8001, std::vector<BYTE>(255, 7)}, {0, {}}}, 265},
  };
  for (const Case& c : cases) {
    const std::vector<BYTE> packed = QVTCustomToolBarInfoEx::PackButtons(c.buttons);
    EXPECT_EQ(packed.size(), c.packed_size) << c.name;
    EXPECT_EQ(QVTCustomToolBarInfoEx::UnpackButtons(packed), c.buttons) << c.name;
  }
  // A buffer cut inside its second record keeps the first whole one.
  std::vector<BYTE> cut = QVTCustomToolBarInfoEx::PackButtons({{0xE100, {1, 2}}, {0xE101, {3, 4, 5}}});
  // The records take 5 + 2 and 5 + 3 bytes, 15 in all. At 14 bytes the second record is
  // incomplete, so only the first comes back.
  cut.resize(cut.size() - 1);
  EXPECT_EQ(QVTCustomToolBarInfoEx::UnpackButtons(cut), Buttons({{0xE100, {1, 2}}}));
}

// One record goes through each of the three stores, and each copy loaded back must match the saved
// title and buttons.
TEST_F(CustomToolBarStateTest, ThreeFormsGiveEqualRecords) {
  QVTCustomToolBarInfoEx saved;
  saved.title = "Convert";
  saved.buttons = {{0xE100, {}}, {0, {}}, {0x8002, {9, 8, 7}}};

  std::vector<BYTE> bytes;
  {
    // Each archive lives in its own block, so the storing archive is gone before the loading one
    // reads the same bytes.
    CArchive ar(bytes, CArchive::store);
    saved.Serialize(ar, nullptr);
  }
  QVTCustomToolBarInfoEx from_archive;
  {
    CArchive ar(bytes, CArchive::load);
    from_archive.Serialize(ar, nullptr);
  }

  // SaveState writes under the "Bar0" section of the fixture's profile.
  ASSERT_TRUE(saved.SaveState("Bar0"));
  QVTCustomToolBarInfoEx from_profile;
  ASSERT_TRUE(from_profile.LoadState("Bar0", nullptr));

  QVTPTNFactory factory;
  QVTPersistentTreeNode* root = factory.CreateNode("Layout", nullptr);
  ASSERT_TRUE(saved.SaveToNode(nullptr, root));
  // A second save into the same tree reuses its node.
  ASSERT_TRUE(saved.SaveToNode(nullptr, root));
  QVTCustomToolBarInfoEx from_tree;
  ASSERT_TRUE(from_tree.LoadFromNode(root));

  for (const QVTCustomToolBarInfoEx* loaded : {&from_archive, &from_profile, &from_tree}) {
    EXPECT_EQ(loaded->title, saved.title);
    EXPECT_EQ(loaded->buttons, saved.buttons);
  }
  QVTCustomToolBarInfoEx none;
  // Loading fails both with no node and with a node the bar was never saved into.
  EXPECT_FALSE(none.LoadFromNode(nullptr));
  EXPECT_FALSE(none.LoadFromNode(factory.CreateNode("Empty", nullptr)));
}

// A default record has an empty title, and the check below shows no Title value is written for it.
TEST_F(CustomToolBarStateTest, EmptyTitleIsNotWritten) {
  QVTCustomToolBarInfoEx saved;
  ASSERT_TRUE(saved.SaveState("Bar1"));
  EXPECT_EQ(profile_.GetString("Bar1", "Title", "absent"), "absent");
  QVTCustomToolBarInfoEx loaded;
  // The list starts non-empty, so finding it empty afterwards shows LoadState replaced it.
  loaded.buttons = {{1, {}}};
  ASSERT_TRUE(loaded.LoadState("Bar1", nullptr));
  EXPECT_TRUE(loaded.title.empty());
  EXPECT_TRUE(loaded.buttons.empty());
}

// A list saved empty says so in every form, so that it is told from a value
// that merely reads as empty: one saved before the count was kept, or one
// whose bytes no longer match their count.
TEST_F(CustomToolBarStateTest, AListSavedEmptyIsToldFromOneThatReadsEmpty) {
  using Reload = QVTCustomToolBarInfoEx (*)(QVTCustomToolBarInfoEx& saved, sys::MemoryProfile& profile);
  struct Case {
    const char* what;
    Buttons saved;
    Reload reload;
    bool emptied_on_purpose;
  };
  // Each reload lambda captures nothing, so it converts to the Reload function pointer.
  const Reload archive = [](QVTCustomToolBarInfoEx& saved, sys::MemoryProfile&) {
    std::vector<BYTE> bytes;
    {
      CArchive ar(bytes, CArchive::store);
      saved.Serialize(ar, nullptr);
    }
    QVTCustomToolBarInfoEx loaded;
    CArchive ar(bytes, CArchive::load);
    loaded.Serialize(ar, nullptr);
    return loaded;
  };
  const Reload profile = [](QVTCustomToolBarInfoEx& saved, sys::MemoryProfile&) {
    saved.SaveState("Bar2");
    QVTCustomToolBarInfoEx loaded;
    loaded.LoadState("Bar2", nullptr);
    return loaded;
  };
  const Reload tree = [](QVTCustomToolBarInfoEx& saved, sys::MemoryProfile&) {
    QVTPTNFactory factory;
    QVTPersistentTreeNode* root = factory.CreateNode("Layout", nullptr);
    EXPECT_TRUE(saved.SaveToNode(nullptr, root));
    QVTCustomToolBarInfoEx loaded;
    loaded.LoadFromNode(root);
    return loaded;
  };
  // Saved again into the tree that holds the bar's full list from before.
  const Reload tree_over_full = [](QVTCustomToolBarInfoEx& saved, sys::MemoryProfile&) {
    QVTPTNFactory factory;
    QVTPersistentTreeNode* root = factory.CreateNode("Layout", nullptr);
    QVTCustomToolBarInfoEx before;
    before.buttons = {{0xE100, {}}, {0xE101, {}}};
    EXPECT_TRUE(before.SaveToNode(nullptr, root));
    EXPECT_TRUE(saved.SaveToNode(nullptr, root));
    QVTCustomToolBarInfoEx loaded;
    loaded.LoadFromNode(root);
    // The second save must replace the two-button list left in the tree, not keep it.
    EXPECT_EQ(loaded.buttons.size(), saved.buttons.size());
    return loaded;
  };
  // Only the packed Buttons value is written here, with no count beside it. A list read this way
  // reads as empty but was not saved empty on purpose.
  const Reload earlier_profile = [](QVTCustomToolBarInfoEx& saved, sys::MemoryProfile& store) {
    store.WriteBinary("Bar3", "Buttons", QVTCustomToolBarInfoEx::PackButtons(saved.buttons));
    QVTCustomToolBarInfoEx loaded;
    loaded.LoadState("Bar3", nullptr);
    return loaded;
  };
  // The full list is saved, then its Buttons value is overwritten with no bytes. The stored count
  // still says three, so the emptiness is not on purpose.
  const Reload emptied_value = [](QVTCustomToolBarInfoEx& saved, sys::MemoryProfile& store) {
    saved.SaveState("Bar4");
    store.WriteBinary("Bar4", "Buttons", {});
    QVTCustomToolBarInfoEx loaded;
    loaded.LoadState("Bar4", nullptr);
    return loaded;
  };
  const Buttons three = {{0xE100, {}}, {0, {}}, {0xE101, {}}};
  const Case cases[] = {
      {"archive, saved empty", {}, archive, true},
      {"profile, saved empty", {}, profile, true},
      {"tree, saved empty", {}, tree, true},
      {"tree, saved empty over a full list", {}, tree_over_full, true},
      {"archive, saved full", three, archive, false},
      {"profile, saved full", three, profile, false},
      {"tree, saved full", three, tree, false},
      {"profile of an earlier version, saved empty", {}, earlier_profile, false},
      {"profile, saved full, list damaged to nothing", three, emptied_value, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh record. The fixture's profile is passed so that some reloads
    // can write raw values into it.
    QVTCustomToolBarInfoEx saved;
    saved.buttons = c.saved;
    const QVTCustomToolBarInfoEx loaded = c.reload(saved, profile_);
    EXPECT_EQ(loaded.IsEmptiedOnPurpose(), c.emptied_on_purpose);
  }
}

}  // namespace
}  // namespace docking
