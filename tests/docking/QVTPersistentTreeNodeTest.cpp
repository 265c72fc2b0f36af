/*
 * Tests for a tree of named nodes holding string, number, bool and binary values, which can be
 * saved to an INI profile or a registry store and loaded back. Each node comes from a
 * QVTPTNFactory, and a node can be a root or be created under a parent. Most tests build a tree on
 * `root_`, call SaveTo on a store, and then load a fresh root of the same name from a second
 * factory and compare the two. Setters and getters return bit flags that are checked exactly, so a
 * change to any code shows up here. Binary values are checked as letter text and, when long, as
 * numbered pieces.
 */
#include "docking/QVTPersistentTreeNode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <numeric>

#include "docking/QVTPTNStrategyProfile.h"
#include "docking/QVTPTNStrategyRegistry.h"
#include "fsutil/QVTRegistry.h"
#include "platform/sys/IniProfileFunctions.h"
#include "tests/support/TempFolder.h"

namespace docking {
namespace {

using StringList = QVTPersistentTreeNode::StringList;

// A fixed, non-repeating byte pattern (i*37+11), so a piece read back in the wrong order or from
// the wrong offset changes the result.
std::vector<BYTE> Bytes(int size) {
  std::vector<BYTE> bytes(static_cast<std::size_t>(size));
  for (int i = 0; i < size; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<BYTE>(i * 37 + 11);
  return bytes;
}

// A root node in a factory of its own, and both stores in a private folder.
class TreeNodeTest : public testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", folder_.Path().c_str(), 1);
    // Reloaded roots come from `reload_factory_`, so each copy is a separate node beside `root_`.
    root_ = factory_.CreateNode("Root", nullptr);
    ASSERT_NE(root_, nullptr);
  }
  // A fresh root of the same name, loaded from the store.
  QVTPersistentTreeNode* Reload(QVTPTNStrategy& store) {
    QVTPersistentTreeNode* copy = reload_factory_.CreateNode("Root", nullptr);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_TRUE(copy->LoadFrom(&store));
    return copy;
  }
  StringList SectionKeys(const std::string& section) {
    StringList keys;
    profile_.ReadKeyNames(section, keys);
    return keys;
  }

  // Declared before `profile_`, since members are initialised in declaration order and `profile_`
  // takes its file path from this folder.
  testsupport::TempFolder folder_;
  QVTPTNFactory factory_;
  QVTPTNFactory reload_factory_;
  QVTPersistentTreeNode* root_ = nullptr;
  QVTPTNStrategyProfile profile_{folder_.Path("tree.ini")};
  QVTPTNStrategyRegistry registry_{"Software\\Briven\\Tree", sys::HKEY_CURRENT_USER};
};

TEST(TreeNodeBinaryText, EachByteIsTwoLettersLowNibbleFirst) {
  const BYTE bytes[] = {0x00, 0x5F, 0xFF};
  // Each nibble maps to a letter from A for 0 to P for 15, low nibble first: 0x00 gives "AA", 0x5F
  // gives "PF" and 0xFF gives "PP".
  EXPECT_EQ(QVTPersistentTreeNode::EncodeBinary(bytes, 3), "AAPFPP");
  std::vector<BYTE> decoded;
  EXPECT_TRUE(QVTPersistentTreeNode::DecodeBinary("AAPFPP", decoded));
  EXPECT_EQ(decoded, std::vector<BYTE>(bytes, bytes + 3));
  // Text no encoding gives is refused rather than turned into bytes.
  for (const char* bad : {"A", "AQ", "a1"}) EXPECT_FALSE(QVTPersistentTreeNode::DecodeBinary(bad, decoded)) << bad;
}

TEST_F(TreeNodeTest, BinaryValuesSplitIntoPiecesAbove125Bytes) {
  struct Case {
    int size;
    bool split;
    int pieces;
  } cases[] = {{1, false, 0}, {125, false, 0}, {126, true, 2}, {251, true, 3}, {1000, true, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::vector<BYTE> bytes = Bytes(c.size);
    ASSERT_EQ(root_->SetBinaryValue("Data", bytes.data(), c.size, TRUE), 0u);
    EXPECT_EQ(root_->HasKey("Data"), !c.split);
    int count = 0;
    // An unsplit value has no count key, so the read returns 0x40 (the missing-key code seen in
    // ResultCodes) and `count` keeps its default of 0.
    EXPECT_EQ(root_->GetIntValue("Data_BinCount", count, 0), c.split ? 0u : 0x40u);
    EXPECT_EQ(count, c.pieces);
    std::vector<BYTE> back;
    EXPECT_EQ(root_->GetBinaryValue("Data", back), 0u);
    EXPECT_EQ(back, bytes);
    // In both stores.
    for (QVTPTNStrategy* store : std::initializer_list<QVTPTNStrategy*>{&profile_, &registry_}) {
      ASSERT_TRUE(root_->SaveTo(store));
      QVTPTNFactory factory;
      QVTPersistentTreeNode* copy = factory.CreateNode("Root", nullptr);
      ASSERT_TRUE(copy->LoadFrom(store));
      EXPECT_EQ(copy->GetBinaryValue("Data", back), 0u);
      EXPECT_EQ(back, bytes);
    }
  }
}

// No bytes to point at is refused; a value of no bytes is written as an
// empty text, which reads back as a failure with no bytes, before and
// after a trip through either store.
TEST_F(TreeNodeTest, NullAndEmptyBinaryValues) {
  using Node = QVTPersistentTreeNode;
  struct Case {
    const char* what;
    UINT (*write)(Node& node, const BYTE* byte);
    UINT written;
    UINT read;
  };
  const Case cases[] = {
      {"no data, no bytes", [](Node& n, const BYTE*) { return n.SetBinaryValue("Bin", nullptr, 0, TRUE); }, 0x80, 0x40},
      {"no data, one byte", [](Node& n, const BYTE*) { return n.SetBinaryValue("Bin", nullptr, 1, TRUE); }, 0x80, 0x40},
      {"no bytes", [](Node& n, const BYTE* b) { return n.SetBinaryValue("Bin", b, 0, TRUE); }, 0, 0xFFFF},
      {"an empty text", [](Node& n, const BYTE*) { return n.SetStringValue("Bin", "", TRUE); }, 0, 0xFFFF},
      {"a count of no pieces", [](Node& n, const BYTE*) { return n.SetIntValue("Bin_BinCount", 0, TRUE); }, 0, 0xFFFF},
      {"a count whose pieces are gone", [](Node& n, const BYTE*) { return n.SetIntValue("Bin_BinCount", 2, TRUE); }, 0,
       0xFFFF},
  };
  const BYTE byte = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QVTPTNFactory factory;
    QVTPersistentTreeNode* node = factory.CreateNode("Root", nullptr);
    node->SetIntValue("Other", 1, TRUE);  // a node with no keys is not stored
    EXPECT_EQ(c.write(*node, &byte), c.written);
    // `back` is filled first to show that a failed read still empties it.
    std::vector<BYTE> back{1, 2};
    EXPECT_EQ(node->GetBinaryValue("Bin", back), c.read);
    EXPECT_TRUE(back.empty());
    for (QVTPTNStrategy* store : std::initializer_list<QVTPTNStrategy*>{&profile_, &registry_}) {
      ASSERT_TRUE(node->SaveTo(store));
      QVTPTNFactory reload;
      QVTPersistentTreeNode* copy = reload.CreateNode("Root", nullptr);
      ASSERT_TRUE(copy->LoadFrom(store));
      back = {1, 2};
      EXPECT_EQ(copy->GetBinaryValue("Bin", back), c.read);
      EXPECT_TRUE(back.empty());
    }
  }
}

// The pieces of the longer value must not outlive it: they would be read
// in preference to the shorter one.
TEST_F(TreeNodeTest, BinaryValueWrittenLongThenShortReadsBackShort) {
  const std::vector<BYTE> long_value = Bytes(1000), short_value = Bytes(3);
  ASSERT_EQ(root_->SetBinaryValue("Data", long_value.data(), 1000, TRUE), 0u);
  ASSERT_EQ(root_->SetBinaryValue("Data", short_value.data(), 3, TRUE), 0u);
  // A single pair remains, so the shorter write also removed the count key and all eight pieces.
  EXPECT_EQ(root_->GetPairs().size(), 1u);
  ASSERT_TRUE(root_->SaveTo(&profile_));
  std::vector<BYTE> back;
  EXPECT_EQ(Reload(profile_)->GetBinaryValue("Data", back), 0u);
  EXPECT_EQ(back, short_value);
  EXPECT_EQ(SectionKeys("Root"), StringList({"Data"}));
}

TEST_F(TreeNodeTest, ResultCodes) {
  QVTPersistentTreeNode* loose = factory_.CreateNode();
  const BYTE byte = 1;
  // The codes combine: an empty key on a node made without a name returns both 0x2 and 0x8.
  EXPECT_EQ(loose->SetStringValue("", "v", TRUE), 0x2u | 0x8u);
  EXPECT_EQ(loose->AddChild(root_), 0x2u);
  EXPECT_EQ(root_->Create("Again", nullptr), 0x1u);
  EXPECT_EQ(factory_.CreateNode()->Create("", nullptr), 0x4u);
  EXPECT_EQ(root_->AddChild(nullptr), 0x4u);
  EXPECT_EQ(root_->SetStringValue("Key", "one", TRUE), 0u);
  // With overwrite off, an existing key is left alone and 0x10 is returned; the read below still
  // gives "one".
  EXPECT_EQ(root_->SetStringValue("Key", "two", FALSE), 0x10u);
  EXPECT_EQ(root_->RemoveKey("Missing"), 0x40u);
  EXPECT_EQ(root_->SetBinaryValue("Bin", nullptr, 1, TRUE), 0x80u);
  // A negative size returns 0x100, distinct from a null pointer's 0x80.
  EXPECT_EQ(root_->SetBinaryValue("Bin", &byte, -1, TRUE), 0x100u);
  std::string value;
  // On a missing key the default is copied into `value` as well as 0x40 being returned.
  EXPECT_EQ(root_->GetStringValue("Missing", value, "fallback"), 0x40u);
  EXPECT_EQ(value, "fallback");
  EXPECT_EQ(root_->GetStringValue("Key", value, ""), 0u);
  EXPECT_EQ(value, "one");
}

TEST_F(TreeNodeTest, BoolTextsAndNumbers) {
  struct Case {
    const char* text;
    BOOL expected;
  } cases[] = {{"true", TRUE}, {"TRUE", TRUE}, {"True", TRUE}, {"1", FALSE}, {"yes", FALSE}, {"", FALSE}};
  for (const Case& c : cases) {
    root_->SetStringValue("Flag", c.text, TRUE);
    // Set to 7, a value that is neither TRUE nor FALSE, so the read is shown to overwrite it.
    BOOL value = 7;
    EXPECT_EQ(root_->GetBoolValue("Flag", value, TRUE), 0u);
    EXPECT_EQ(value, c.expected) << c.text;
  }
  root_->SetBoolValue("Flag", FALSE, TRUE);
  std::string text;
  root_->GetStringValue("Flag", text, "");
  EXPECT_EQ(text, "False");
  root_->SetIntValue("Number", -42, TRUE);
  long number = 0;
  EXPECT_EQ(root_->GetLongValue("Number", number, 0), 0u);
  EXPECT_EQ(number, -42);
}

TEST_F(TreeNodeTest, DuplicateChildIsRefusedAndTheFirstKept) {
  QVTPersistentTreeNode* first = root_->GetFactory().CreateNode("Child", root_);
  ASSERT_NE(first, nullptr);
  QVTPersistentTreeNode* second = root_->GetFactory().CreateNode();
  // A second child with an existing name returns 0x20 and is not attached.
  EXPECT_EQ(second->Create("Child", root_), 0x20u);
  EXPECT_EQ(root_->GetChildren(), std::vector<QVTPersistentTreeNode*>({first}));
  // Through the factory, a duplicate name yields nullptr instead of a node.
  EXPECT_EQ(root_->GetFactory().CreateNode("Child", root_), nullptr);
}

// The exact sections and keys of the profile form, pairs and children in order.
TEST_F(TreeNodeTest, ProfileGoldenKeySetsAndRoundTrip) {
  root_->SetStringValue("Zeta", "z", TRUE);
  root_->SetStringValue("Alpha", "a", TRUE);
  QVTPersistentTreeNode* bars = root_->GetFactory().CreateNode("Bars", root_);
  root_->GetFactory().CreateNode("Menu", root_);
  bars->SetIntValue("Count", 2, TRUE);
  bars->GetFactory().CreateNode("Bar0", bars)->SetStringValue("Title", "Main", TRUE);
  ASSERT_TRUE(root_->SaveTo(&profile_));
  // Pairs are stored in insertion order, not sorted. They are followed by one ptn_ChildN key per
  // child, numbered from 1 in creation order.
  EXPECT_EQ(SectionKeys("Root"), StringList({"Zeta", "Alpha", "ptn_Child1", "ptn_Child2"}));
  EXPECT_EQ(SectionKeys("Root.Bars"), StringList({"Count", "ptn_Child1"}));
  EXPECT_EQ(SectionKeys("Root.Bars.Bar0"), StringList({"Title"}));
  // "Menu" has no pairs or children, so it gets no section; the parent's ptn_Child2 key alone
  // brings it back on load.
  EXPECT_FALSE(profile_.ReadKeyNames("Root.Menu", *std::make_unique<StringList>()));

  QVTPersistentTreeNode* copy = Reload(profile_);
  EXPECT_EQ(copy->GetPairs(), root_->GetPairs());
  EXPECT_EQ(copy->GetChildNames(), StringList({"Bars", "Menu"}));
  std::string title;
  EXPECT_EQ(copy->FindChild("Bars")->FindChild("Bar0")->GetStringValue("Title", title, ""), 0u);
  EXPECT_EQ(title, "Main");
}

TEST_F(TreeNodeTest, ProfileChildKeyWithGapIsStillAChild) {
  const std::string file = profile_.GetFile();
  // The key is written straight into the file with no ptn_Child1 or ptn_Child2, to show that
  // loading does not need the numbers to be contiguous.
  ASSERT_TRUE(sys::WritePrivateProfileStringA("Root", "ptn_Child3", "Only", file.c_str()));
  ASSERT_TRUE(sys::WritePrivateProfileStringA("Root.Only", "Key", "v", file.c_str()));
  EXPECT_EQ(Reload(profile_)->GetChildNames(), StringList({"Only"}));
}

// Long values and key lists are read whole, never cut.
TEST_F(TreeNodeTest, ProfileReadsLongValuesAndLongKeyListsWhole) {
  const std::string long_value(3000, 'x');
  root_->SetStringValue("Long", long_value, TRUE);
  StringList expected_keys = {"Long"};
  for (int i = 0; i < 400; ++i) {
    const std::string key = "AKeyNameOfSomeLength" + std::to_string(i);
    root_->SetIntValue(key, i, TRUE);
    expected_keys.push_back(key);
  }
  ASSERT_TRUE(root_->SaveTo(&profile_));
  const StringList keys = SectionKeys("Root");
  // Counting one extra character per name, the key list must exceed 8192, so the check below would
  // catch a list cut at that length.
  EXPECT_GT(std::accumulate(keys.begin(), keys.end(), std::size_t{0},
                            [](std::size_t sum, const std::string& key) { return sum + key.size() + 1; }),
            8192u);
  EXPECT_EQ(keys, expected_keys);
  QVTPersistentTreeNode* copy = Reload(profile_);
  EXPECT_EQ(copy->GetPairs(), root_->GetPairs());
}

// Every save reports what happened: the first, a repeated one, and one
// whose children's keys the parent's delete has already removed.
TEST_F(TreeNodeTest, RegistrySaveSucceedsFirstTimeAndWithChildren) {
  root_->SetStringValue("Key", "v", TRUE);
  QVTPersistentTreeNode* child = root_->GetFactory().CreateNode("Child", root_);
  child->SetStringValue("Inner", "w", TRUE);
  child->GetFactory().CreateNode("Grandchild", child)->SetBoolValue("Set", TRUE, TRUE);
  EXPECT_TRUE(root_->SaveTo(&registry_));
  // Saving again over an existing tree must still succeed.
  EXPECT_TRUE(root_->SaveTo(&registry_));
  child->RemoveKey("Inner");
  // The child now has no pairs but still has a grandchild. The save must succeed and leave no
  // stale "Inner" in the store.
  EXPECT_TRUE(root_->SaveTo(&registry_));

  QVTPersistentTreeNode* copy = Reload(registry_);
  EXPECT_EQ(copy->GetPairs(), root_->GetPairs());
  ASSERT_NE(copy->FindChild("Child"), nullptr);
  EXPECT_TRUE(copy->FindChild("Child")->GetPairs().empty());  // the removed value is gone from the store
  BOOL set = FALSE;
  EXPECT_EQ(copy->FindChild("Child")->FindChild("Grandchild")->GetBoolValue("Set", set, FALSE), 0u);
  EXPECT_TRUE(set);
  // Names go innermost first, and the path is built outermost first under the base key, ending in
  // a backslash.
  EXPECT_EQ(registry_.ComposePath({"Child", "Root"}), "Software\\Briven\\Tree\\Root\\Child\\");
}

// A child made by another factory is owned by that factory alone; whichever
// goes first, no list is left pointing at a destroyed node.
TEST_F(TreeNodeTest, ChildrenOfAnOutsideFactoryAreOwnedOnce) {
  {
    QVTPTNFactory outside;
    QVTPersistentTreeNode* child = outside.CreateNode("Outside", root_);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(root_->FindChild("Outside"), child);
  }
  // Destroying the factory that owned the child also removed it from `root_`'s list.
  EXPECT_TRUE(root_->GetChildren().empty());

  QVTPTNFactory outside;
  QVTPersistentTreeNode* survivor = nullptr;
  {
    QVTPTNFactory parents;
    QVTPersistentTreeNode* parent = parents.CreateNode("Parent", nullptr);
    survivor = outside.CreateNode("Survivor", parent);
    ASSERT_EQ(survivor->GetParent(), parent);
  }
  // When the parent's factory goes first, the survivor is detached, so its path is its own name
  // alone.
  EXPECT_EQ(survivor->GetParent(), nullptr);
  EXPECT_EQ(survivor->GetPath(), StringList({"Survivor"}));
}

}  // namespace
}  // namespace docking
