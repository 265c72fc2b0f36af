/*
 * Tests for QVTRegistry run against a store kept in a new temporary folder that XDG_CONFIG_HOME
 * points to, so each test starts empty and leaves nothing behind. The fixture connects registry_
 * to HKEY_CURRENT_USER before each test and closes it after. The Exists and MakeKeys helpers use
 * separate objects, so they see and change the same store without moving registry_'s open key or
 * its last result. Most checks read GetLastResult right after a call, to pin the error code that
 * each failure leaves.
 */
#include "fsutil/QVTRegistry.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/sys/SettingsStoreApi.h"

namespace {

namespace fs = std::filesystem;
using namespace sys;

// Every test writes into a configuration folder of its own.
class QVTRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern string has to be writable, and
    // afterwards it holds the folder's actual name.
    std::string pattern = (fs::temp_directory_path() / "briven-registry-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    // The variable is set before Connect so that this connection, and every object the helpers
    // make later in the test, finds the store inside the new folder.
    ASSERT_TRUE(registry_.Connect(HKEY_CURRENT_USER, nullptr, true));
  }
  void TearDown() override {
    // Close comes before the folder is removed; the error_code overload keeps a failed removal
    // from throwing out of TearDown.
    registry_.Close();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // A key counts as present only if a fresh object can open it for reading, so probing never
  // changes registry_.
  static bool Exists(const char* path) {
    QVTRegistry probe;
    return probe.Connect(HKEY_CURRENT_USER) && probe.Open(path, KEY_READ);
  }

  // ASSERT_TRUE inside this void helper returns only from the helper, and the failing path is
  // added to the message.
  void MakeKeys(std::initializer_list<const char*> paths) {
    QVTRegistry maker;
    ASSERT_TRUE(maker.Connect(HKEY_CURRENT_USER));
    for (const char* path : paths) ASSERT_TRUE(maker.Create(path)) << path;
  }

  std::string folder_;
  QVTRegistry registry_;
};

// A local connection to HKEY_CURRENT_USER keeps that handle as the root, while HKEY_LOCAL_MACHINE
// gets a handle of its own. A named computer is refused with ERROR_INVALID_HANDLE for the
// current-user root and ERROR_BAD_NETPATH for the machine root, and HKEY_USERS is refused even
// locally.
TEST_F(QVTRegistryTest, ConnectTakesLocalRootsAndRefusesOtherComputers) {
  EXPECT_EQ(registry_.GetRootKey(), HKEY_CURRENT_USER);
  EXPECT_EQ(registry_.GetRootName(), "HKEY_CURRENT_USER");
  EXPECT_FALSE(registry_.IsRemote());
  // gethostname is given one byte less than the buffer, so the zeroed last byte keeps the name
  // terminated even if it is cut short.
  char host[260] = {};
  ::gethostname(host, sizeof host - 1);
  EXPECT_EQ(registry_.GetComputerName(), host);

  QVTRegistry registry;
  EXPECT_FALSE(registry.Connect(HKEY_CURRENT_USER, "far-away", false));
  EXPECT_EQ(registry.GetLastResult(), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(registry.GetCloseRoot());  // the flag from before the failed call

  ASSERT_TRUE(registry.Connect(HKEY_LOCAL_MACHINE, nullptr, true));
  EXPECT_NE(registry.GetRootKey(), HKEY_LOCAL_MACHINE);  // a connection handle of its own
  EXPECT_EQ(registry.GetRootName(), "HKEY_LOCAL_MACHINE");
  EXPECT_FALSE(registry.Connect(HKEY_LOCAL_MACHINE, "far-away", false));
  EXPECT_EQ(registry.GetLastResult(), ERROR_BAD_NETPATH);
  EXPECT_FALSE(registry.Connect(HKEY_USERS, nullptr, true));
}

// The path text is kept exactly as it was passed, trailing backslash included, yet both spellings
// reach the same key: the second Create reports REG_OPENED_EXISTING_KEY.
TEST_F(QVTRegistryTest, OpenAndCreateRememberThePathAsPassed) {
  DWORD disposition = 0;
  ASSERT_TRUE(registry_.Create("Software\\Harwendel\\Briven\\", nullptr, 0, KEY_ALL_ACCESS, nullptr, &disposition));
  EXPECT_EQ(disposition, DWORD{REG_CREATED_NEW_KEY});
  EXPECT_EQ(registry_.GetCurrentKeyPath(), "Software\\Harwendel\\Briven\\");
  ASSERT_TRUE(registry_.Create("Software\\Harwendel\\Briven", nullptr, 0, KEY_ALL_ACCESS, nullptr, &disposition));
  EXPECT_EQ(disposition, DWORD{REG_OPENED_EXISTING_KEY});
  registry_.SetDWordValue("One", 1);
  registry_.Create("Software\\Harwendel\\Briven\\Settings");

  ASSERT_TRUE(registry_.Open("Software\\Harwendel\\Briven\\"));
  EXPECT_EQ(registry_.GetCurrentKeyPath(), "Software\\Harwendel\\Briven\\");
  EXPECT_EQ(registry_.GetSubkeyCount(), 1u);  // QueryInfo ran
  EXPECT_EQ(registry_.GetValueCount(), 1u);
  // The longest subkey name is 8, the length of "Settings", and the longest data is 4, the size of
  // the DWORD "One".
  EXPECT_EQ(registry_.GetLongestSubkeyName(), 8u);
  EXPECT_EQ(registry_.GetLongestValueData(), 4u);
  EXPECT_GT(registry_.GetLastWriteTime().GetTime(), 0);

  EXPECT_FALSE(registry_.Open("Software\\Nowhere"));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_FILE_NOT_FOUND);
  // A null path is refused with ERROR_INVALID_PARAMETER before any key is touched.
  EXPECT_FALSE(registry_.Create(nullptr));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_INVALID_PARAMETER);

  // Without a connection Open starts from the classes root.
  QVTRegistry classes;
  classes.Open("RawFile");
  // The root is recorded even though the open fails, so the root key and ERROR_FILE_NOT_FOUND are
  // both seen.
  EXPECT_EQ(classes.GetRootKey(), HKEY_CLASSES_ROOT);
  EXPECT_EQ(classes.GetLastResult(), ERROR_FILE_NOT_FOUND);
}

// Each typed setter is read back by its matching getter on the key Create left open. The list
// holds quotes and a newline, and 0xFFFFFFFE sits near the top of the DWORD range.
TEST_F(QVTRegistryTest, ValuesReadRightAfterCreate) {
  ASSERT_TRUE(registry_.Create("Software\\Values"));
  const QVTRegistry::ByteArray bytes(300, 0xA5);
  const QVTRegistry::StringList list{"first", "second with \"quotes\"", "third\nline"};
  ASSERT_TRUE(registry_.SetBinaryValue("Bytes", bytes));
  ASSERT_TRUE(registry_.SetMultiStringValue("List", list));
  ASSERT_TRUE(registry_.SetValue("Number", DWORD{0xFFFFFFFE}));

  QVTRegistry::ByteArray read_bytes;
  QVTRegistry::StringList read_list;
  DWORD number = 0;
  ASSERT_TRUE(registry_.GetBinaryValue("Bytes", read_bytes));
  EXPECT_EQ(read_bytes, bytes);
  ASSERT_TRUE(registry_.GetMultiStringValue("List", read_list));
  EXPECT_EQ(read_list, list);
  ASSERT_TRUE(registry_.GetValue("Number", &number));
  EXPECT_EQ(number, 0xFFFFFFFEu);

  ASSERT_TRUE(registry_.SetBinaryValue("Empty", {}));
  // read_bytes is primed with one byte, so the check shows that a zero-length value clears the
  // output instead of leaving the old contents.
  read_bytes = {1};
  ASSERT_TRUE(registry_.GetBinaryValue("Empty", read_bytes));
  EXPECT_TRUE(read_bytes.empty());
}

TEST_F(QVTRegistryTest, StringsComeBackWholeAndTerminated) {
  ASSERT_TRUE(registry_.Create("Software\\Strings"));
  ASSERT_TRUE(registry_.SetStringValue("Empty", ""));
  DWORD type = 0;
  DWORD size = 0;
  // With a null data pointer, QueryValue reports only the type and the byte count.
  ASSERT_TRUE(registry_.QueryValue("Empty", &type, nullptr, &size));
  EXPECT_EQ(size, 1u);  // just the terminating zero
  EXPECT_EQ(type, DWORD{REG_SZ});

  const std::string long_text(5000, 'x');
  // At 5000 characters this is longer than the 2048-byte size named below, so an equal read-back
  // shows the text is not cut off at that size.
  ASSERT_TRUE(registry_.SetValue("Long", long_text));
  // Exactly 2048 bytes and no terminating zero: the size of a fixed read buffer.
  const std::string unterminated(2048, 'u');
  // The raw SetValue stores the 2048 bytes with no zero appended, and the read-back must still
  // give all of them.
  ASSERT_TRUE(registry_.SetValue("Unterminated", REG_SZ, reinterpret_cast<const BYTE*>(unterminated.data()),
                                 static_cast<DWORD>(unterminated.size())));

  // text starts as "stale" so that each read shows it replaces the output entirely; the failed
  // read of Missing leaves it empty.
  std::string text = "stale";
  ASSERT_TRUE(registry_.GetStringValue("Long", text));
  EXPECT_EQ(text, long_text);
  ASSERT_TRUE(registry_.GetValue("Unterminated", text));
  EXPECT_EQ(text, unterminated);
  ASSERT_TRUE(registry_.GetStringValue("Empty", text));
  EXPECT_EQ(text, "");

  text = "stale";
  EXPECT_FALSE(registry_.GetStringValue("Missing", text));
  EXPECT_EQ(text, "");
  EXPECT_EQ(registry_.GetLastResult(), ERROR_FILE_NOT_FOUND);
}

// An empty list stores a single byte, its final terminator. A list containing an empty entry is
// refused, and afterwards no Gap value exists. Getters check the stored type: a DWORD read of
// REG_SZ fails with ERROR_INVALID_DATA and leaves the output at 7.
TEST_F(QVTRegistryTest, MultiStringsAndTypesAreChecked) {
  ASSERT_TRUE(registry_.Create("Software\\Multi"));
  ASSERT_TRUE(registry_.SetMultiStringValue("None", {}));
  DWORD size = 0;
  ASSERT_TRUE(registry_.QueryValue("None", nullptr, nullptr, &size));
  EXPECT_EQ(size, 1u);
  QVTRegistry::StringList list{"left over"};
  ASSERT_TRUE(registry_.GetMultiStringValue("None", list));
  EXPECT_TRUE(list.empty());

  EXPECT_FALSE(registry_.SetMultiStringValue("Gap", {"a", "", "b"}));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(registry_.QueryValue("Gap", nullptr, nullptr, &size));

  registry_.SetStringValue("Text", "12");
  registry_.SetDWordValue("Number", 12);
  DWORD number = 7;
  std::string text;
  EXPECT_FALSE(registry_.GetDWordValue("Text", &number));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_INVALID_DATA);
  EXPECT_EQ(number, 7u);
  EXPECT_FALSE(registry_.GetStringValue("Number", text));
  EXPECT_FALSE(registry_.GetMultiStringValue("Text", list));

  // The calls run in order while the array is built. The loop then checks that each one failed,
  // but only the error from the last call, GetDWordValue with a null output, is read.
  const struct {
    const char* what;
    bool result;
  } null_names[] = {
      {"GetValue text", registry_.GetValue(nullptr, text)},
      {"GetValue dword", registry_.GetValue(nullptr, &number)},
      {"SetValue list", registry_.SetValue(nullptr, QVTRegistry::StringList{"a"})},
      {"SetValue raw", registry_.SetValue("x", REG_BINARY, nullptr, 0)},
      {"GetDWordValue", registry_.GetDWordValue("Number", nullptr)},
  };
  for (const auto& c : null_names) EXPECT_FALSE(c.result) << c.what;
  EXPECT_EQ(registry_.GetLastResult(), ERROR_INVALID_PARAMETER);
}

TEST_F(QVTRegistryTest, EnumerationEndsWithNoMoreItems) {
  MakeKeys({"Software\\Enum\\b", "Software\\Enum\\A", "Software\\Enum\\c"});
  ASSERT_TRUE(registry_.Open("Software\\Enum"));
  registry_.SetStringValue("second", "2");
  registry_.SetStringValue("first", "1");

  std::vector<std::string> keys, values;
  std::string name, key_class = "stale";
  // key_class is primed as "stale"; after the loop it is empty, because the keys were made without
  // a class.
  for (DWORD i = 0; registry_.EnumKey(i, name, key_class); ++i) keys.push_back(name);
  EXPECT_EQ(registry_.GetLastResult(), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(key_class, "");
  DWORD type = 0;
  for (DWORD i = 0; registry_.EnumValue(i, name, &type); ++i) values.push_back(name);
  EXPECT_EQ(registry_.GetLastResult(), ERROR_NO_MORE_ITEMS);
  // The keys come back as A, b, c, although they were made in the order b, A, c. The values come
  // back in the order they were set.
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "b", "c"}));
  EXPECT_EQ(values, (std::vector<std::string>{"second", "first"}));

  // A data buffer too small still names the value, and tells the size needed.
  BYTE small[1];
  DWORD size = sizeof small;
  // The call still succeeds but leaves ERROR_MORE_DATA; size becomes 2, the data "2" plus its
  // terminating zero.
  ASSERT_TRUE(registry_.EnumValue(0, name, &type, small, &size));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_MORE_DATA);
  EXPECT_EQ(name, "second");
  EXPECT_EQ(size, 2u);

  // Value names longer than the usual buffer come back whole.
  const std::string long_name(3000, 'n');
  ASSERT_TRUE(registry_.SetDWordValue(long_name.c_str(), 1));
  // Index 2 is the third value set, after "second" and "first".
  ASSERT_TRUE(registry_.EnumValue(2, name, &type));
  EXPECT_EQ(name, long_name);
}

// Without the recursive flag, a key with subkeys stays and ERROR_ACCESS_DENIED is left. With the
// flag, the whole branch goes while its sibling Keep stays. An empty path, a lone backslash and
// null all fail, so this call cannot reach the root itself.
TEST_F(QVTRegistryTest, RecursiveDeleteRemovesTheWholeTree) {
  MakeKeys({"Software\\Tree\\a\\x\\deep", "Software\\Tree\\a\\y", "Software\\Tree\\b", "Software\\Keep"});
  ASSERT_TRUE(registry_.Open("Software"));
  EXPECT_FALSE(registry_.DeleteKey("Software\\Tree", false));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(Exists("Software\\Tree\\a\\x\\deep"));

  ASSERT_TRUE(registry_.DeleteKey("Software\\Tree", true)) << registry_.GetLastResult();
  EXPECT_FALSE(Exists("Software\\Tree"));
  EXPECT_TRUE(Exists("Software\\Keep"));
  EXPECT_EQ(registry_.GetCurrentKeyPath(), "Software");  // its own key was not touched

  EXPECT_FALSE(registry_.DeleteKey("Software\\Tree", true));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_FILE_NOT_FOUND);
  EXPECT_FALSE(registry_.DeleteKey("", true));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(registry_.DeleteKey("\\", true));
  EXPECT_FALSE(registry_.DeleteKey(nullptr, false));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_INVALID_PARAMETER);
  EXPECT_TRUE(Exists("Software\\Keep"));
}

TEST_F(QVTRegistryTest, DeleteKeyNamesAKeyBelowTheOpenKeyBeforeOneFromTheRoot) {
  // "Nodes" holds a subkey of its own name.
  MakeKeys({"Nodes\\Nodes", "Base\\Target", "Target"});
  ASSERT_TRUE(registry_.Open("Base"));
  ASSERT_TRUE(registry_.DeleteKey("Target", false));
  EXPECT_FALSE(Exists("Base\\Target"));
  EXPECT_TRUE(Exists("Target"));
  // None of that name is left below the open key: the root's is meant.
  ASSERT_TRUE(registry_.DeleteKey("Target", false));
  EXPECT_FALSE(Exists("Target"));
  EXPECT_EQ(registry_.GetCurrentKeyPath(), "Base");

  ASSERT_TRUE(registry_.Open("Nodes"));
  // With Nodes open, "Nodes" names its child Nodes\\Nodes, so only the child goes and the open key
  // stays.
  ASSERT_TRUE(registry_.DeleteKey("Nodes", true));
  EXPECT_FALSE(Exists("Nodes\\Nodes"));
  EXPECT_TRUE(Exists("Nodes"));
  EXPECT_EQ(registry_.GetCurrentKeyPath(), "Nodes");
  // No child of that name is left, so the root's Nodes, which is the open key itself, is deleted.
  ASSERT_TRUE(registry_.DeleteKey("Nodes", true));
  EXPECT_FALSE(Exists("Nodes"));
  // Its own key is gone, so the object now stands on the parent: the root.
  EXPECT_EQ(registry_.GetCurrentKeyPath(), "");
  EXPECT_EQ(registry_.GetLastResult(), ERROR_SUCCESS);
  // Create and SetStringValue succeed from the new place, so the object is still usable after
  // losing its key.
  ASSERT_TRUE(registry_.Create("Again"));
  ASSERT_TRUE(registry_.SetStringValue("v", "x"));

  // A leading backslash always names the key from the root.
  MakeKeys({"Base\\Base", "Base\\Keep"});
  ASSERT_TRUE(registry_.Open("Base"));
  ASSERT_TRUE(registry_.DeleteKey("\\Base\\Base\\", false));
  EXPECT_FALSE(Exists("Base\\Base"));
  // Deleting \\Base while Base is open also removes its remaining child, Keep.
  ASSERT_TRUE(registry_.DeleteKey("\\Base", true));
  EXPECT_FALSE(Exists("Base"));
}

TEST_F(QVTRegistryTest, DeleteValueAndCloseResetTheObject) {
  ASSERT_TRUE(registry_.Create("Software\\Values"));
  registry_.SetStringValue("v", "x");
  EXPECT_TRUE(registry_.DeleteValue("v"));
  EXPECT_FALSE(registry_.DeleteValue("v"));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(registry_.Flush());
  EXPECT_TRUE(registry_.Close());
  // After Close the object holds no key, no root and no root name.
  EXPECT_EQ(registry_.GetCurrentKey(), nullptr);
  EXPECT_EQ(registry_.GetRootKey(), nullptr);
  EXPECT_EQ(registry_.GetRootName(), "");
  EXPECT_TRUE(registry_.GetCloseRoot());
}

TEST_F(QVTRegistryTest, SecurityWithoutADescriptorIsRefused) {
  DWORD size = 0;
  // A null buffer with only a size pointer, and a null descriptor, are both refused with
  // ERROR_INVALID_PARAMETER.
  EXPECT_FALSE(registry_.GetSecurity(4, nullptr, &size));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(registry_.SetSecurity(4, nullptr));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_INVALID_PARAMETER);
}

// RegistryRootName and RegistryRootFromName map both ways for the six named roots.
// HKEY_PERFORMANCE_DATA has no name and leaves the output untouched, and the lookup by name is
// case-sensitive.
TEST(RegistryPaths, RootNamesAndPathTexts) {
  const struct {
    HKEY key;
    const char* name;
  } roots[] = {
      {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},   {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
      {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}, {HKEY_USERS, "HKEY_USERS"},
      {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"}, {HKEY_DYN_DATA, "HKEY_DYN_DATA"},
  };
  for (const auto& root : roots) {
    std::string name;
    EXPECT_TRUE(RegistryRootName(root.key, name));
    EXPECT_EQ(name, root.name);
    EXPECT_EQ(RegistryRootFromName(root.name), root.key);
  }
  std::string name = "unchanged";
  EXPECT_FALSE(RegistryRootName(HKEY_PERFORMANCE_DATA, name));
  EXPECT_EQ(name, "unchanged");
  EXPECT_EQ(RegistryRootFromName("hkey_current_user"), nullptr);
  EXPECT_EQ(RegistryRootFromName("HKEY_PERFORMANCE_DATA"), nullptr);

  const struct {
    const char* in;
    bool strip_leading;
    const char* out;
  } normalised[] = {
      {"A\\B\\", false, "A\\B"}, {"A\\B\\\\", false, "A\\B\\"}, {"\\A\\", false, "\\A"},
      {"\\A\\", true, "A"},      {"\\\\A", true, "\\A"},        {"", true, ""},
  };
  for (const auto& c : normalised) {
    std::string path = c.in;
    NormalizeRegistryPath(path, c.strip_leading);
    EXPECT_EQ(path, c.out) << c.in;
  }
  // The separators at the join are trimmed, along with a trailing one, and exactly one backslash
  // goes between the parts; an empty left part still gives a leading backslash.
  EXPECT_EQ(JoinRegistryPath("Software\\", "\\Harwendel\\"), "Software\\Harwendel");
  EXPECT_EQ(JoinRegistryPath("Software", "Harwendel"), "Software\\Harwendel");
  EXPECT_EQ(JoinRegistryPath("", "Harwendel"), "\\Harwendel");
}

}  // namespace
