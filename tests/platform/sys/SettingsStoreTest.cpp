/*
 * Tests a settings store that keeps registry-style keys and typed values as text, one file per
 * root (current user, classes root, local machine). The store is reached three ways: the Reg*
 * calls with Win32 names and result codes, SettingsStore methods, and RegistryProfile. The text
 * layer is also tested directly: ParseSettings, ParseSettingsKeepingGood, SerializeSettings and
 * the SettingsKey tree. The fixture points XDG_CONFIG_HOME at a fresh temporary folder and
 * collects everything the default store reports. Tests then check the files left on disk: the
 * settings file, its ".lock" file, ".damaged-" copies and ".tmp-" leftovers. Other tests fork
 * writers, drop permissions, or feed oversize and malformed text to check that damage is reported
 * once and never overwrites what was there.
 */
#include "platform/sys/Format.h"
#include "platform/sys/RegistryProfile.h"
#include "platform/sys/SettingsStore.h"
#include "platform/sys/SettingsStoreApi.h"
#include "platform/sys/SettingsStoreLimits.h"
#include "platform/sys/SettingsStoreText.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using namespace sys;
using namespace std::string_literals;

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string rather
// than an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the parent folders first, so a test can plant a user file before the store has created its
// folder. The temporary stream is closed at the end of the statement, so the bytes are on disk
// before the next line reads them.
void WriteFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sorted, so comparisons against fixed name lists do not depend on the order the directory is
// iterated in.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using testsupport::AsUnprivileged;

// A key line naming a chain of keys called "k", depth levels deep.
std::string ChainLine(std::size_t depth, const std::string& name = "k") {
  // For example, depth 3 gives "[k\k\k]\n", and depth 0 gives "[]\n".
  std::string line = "[";
  for (std::size_t i = 0; i < depth; ++i) line += (i ? "\\" : "") + name;
  return line + "]\n";
}

// One key holding count values, "v0" to "v<count-1>", in that order.
std::string ManyValuesText(std::size_t count) {
  // For a count of 2 the text is "[Many]", then "v0" and "v1", each set to dword:00000001 on its
  // own line.
  std::string text = "[Many]\n";
  for (std::size_t i = 0; i < count; ++i) text += "\"v" + std::to_string(i) + "\"=dword:00000001\n";
  return text;
}

// Passes the condition through unchanged and prints what failed. Chained with &&, only the first
// failing check is printed, because the rest are not evaluated.
bool Check(bool condition, const char* what) {
  if (!condition) std::fprintf(stderr, "check failed: %s\n", what);
  return condition;
}

// Each test gets its own configuration folder, so the user's own settings
// are never touched and parallel tests never meet.
class SettingsStoreTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in place inside pattern's buffer, so pattern itself becomes the
  // created folder's path. setenv with overwrite 1 redirects the store's user files into that
  // folder for the whole test.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "briven-store-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    // The reporter captures this, so TearDown must clear it before the fixture is destroyed;
    // otherwise the process-wide default store would keep calling into a dead object.
    SettingsStore::Default().SetReporter([this](const std::string& file, const std::string& reason) {
      reports_.push_back(file + ": " + reason);
    });
  }
  // Some tests leave the folder read-only, so owner permissions are restored before removal. The
  // error_code overloads keep cleanup from throwing when a folder is already gone.
  void TearDown() override {
    SettingsStore::Default().SetReporter(nullptr);
    std::error_code ec;
    fs::permissions(folder_, fs::perms::owner_all, ec);
    fs::remove_all(folder_, ec);
  }

  // The file backing HKEY_CURRENT_USER inside the test's folder.
  std::string UserFile() const { return folder_ + "/briven/current-user.settings"; }

  // Uses EXPECT rather than ASSERT because the helper returns a value. key starts as nullptr so a
  // failed create is visible to callers. The disposition is discarded.
  HKEY Create(const char* path, HKEY root = HKEY_CURRENT_USER) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(RegCreateKeyExA(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    return key;
  }

  // Two-call pattern: a first call with no buffer asks for the size, a second fills a buffer of
  // exactly that size. Any failure of the first call returns the marker "<missing>". The bytes
  // come back as stored, including any terminating zero.
  static std::string Query(HKEY key, const char* name, DWORD* type = nullptr) {
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS) return "<missing>";
    std::string bytes(size, '\0');
    EXPECT_EQ(RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<BYTE*>(bytes.data()), &size),
              ERROR_SUCCESS);
    return bytes;
  }

  // Returns the store's result code so callers can check refusals such as ERROR_ACCESS_DENIED or
  // ERROR_KEY_DELETED.
  static LONG Set(HKEY key, const char* name, DWORD type, const std::string& bytes) {
    return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size()));
  }

  // Path of the per-test folder made by mkdtemp; it plays the role of the user's configuration
  // home.
  std::string folder_;
  // Every reporter message received during the test, as "file: reason".
  std::vector<std::string> reports_;
};

// Writes one value of every type, and of odd names and bytes, under a key with an awkward name. A
// second store then reads them back exactly.
TEST_F(SettingsStoreTest, EveryTypeAndAnyBytesSurviveTheFile) {
  // All 256 byte values, 0 to 255, used as binary data and as data of an unknown type.
  std::string all_bytes;
  for (int i = 0; i < 256; ++i) all_bytes.push_back(static_cast<char>(i));
  // The cases cover an empty name (the default value), quotes, backslashes and newlines in names,
  // and strings with no terminator, inner zeros or invalid UTF-8. They also cover a one-byte
  // dword, empty binary, empty and unterminated multi-strings, and an unknown type number 0x42.
  const struct {
    const char* name;
    DWORD type;
    std::string bytes;
  } cases[] = {
      {"plain", REG_SZ, "Harwendel\0"s},
      {"awkward=\"name\"\n\\", REG_SZ, "a=b \"q\"\r\n\ttab \\ [x] ; # \xC3\xA9\xE2\x82\xAC\0"s},
      {"", REG_SZ, "the default value\0"s},
      {"no terminator", REG_SZ, "abc"},
      {"inner zero", REG_SZ, "a\0b\0"s},
      {"broken utf-8", REG_SZ, "\xC3\x28 \xFF \xED\xA0\x80\0"s},
      {"expand", REG_EXPAND_SZ, "%HOME%/x\0"s},
      {"dword", REG_DWORD, "\x2a\x00\x00\x80"s},
      {"short dword", REG_DWORD, "\x01"},
      {"binary", REG_BINARY, all_bytes},
      {"empty binary", REG_BINARY, ""},
      {"multi", REG_MULTI_SZ, "one\0two words\0\0"s},
      {"empty multi", REG_MULTI_SZ, "\0"s},
      {"multi of one empty", REG_MULTI_SZ, "\0\0"s},
      {"unterminated multi", REG_MULTI_SZ, "a\0b"s},
      {"odd type", 0x42, all_bytes},
  };
  // The key name holds brackets, a percent sign, a newline, a control byte and 0xff, so the file's
  // key-line escaping must round-trip all of them.
  HKEY key = Create("Software\\Harwendel\\Briven\\All [types] %20 \n\x01\xff end");
  for (const auto& c : cases) ASSERT_EQ(Set(key, c.name, c.type, c.bytes), ERROR_SUCCESS) << c.name;
  RegCloseKey(key);

  // A second store reads the file afresh, with nothing cached.
  SettingsStore fresh;
  HKEY reread = nullptr;
  // The path differs from the created one only in letter case, so lookup after reloading must
  // ignore case.
  ASSERT_EQ(fresh.OpenKey(HKEY_CURRENT_USER, "software\\HARWENDEL\\briven\\all [TYPES] %20 \n\x01\xff END", KEY_READ, &reread),
            ERROR_SUCCESS);
  for (const auto& c : cases) {
    DWORD type = 0;
    // 70000 bytes is far more than the largest case (256 bytes), so no query hits ERROR_MORE_DATA;
    // size comes back as the stored length.
    DWORD size = 70000;
    std::string bytes(size, '\0');
    ASSERT_EQ(fresh.QueryValue(reread, c.name, &type, reinterpret_cast<BYTE*>(bytes.data()), &size), ERROR_SUCCESS)
        << c.name;
    bytes.resize(size);
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
  // Nothing in these writes or reads counts as damage.
  EXPECT_TRUE(reports_.empty());
}

// Checks the on-disk text format, its key order, and that the file is rewritten only when
// something actually changes.
TEST_F(SettingsStoreTest, FileIsReadableTextInAStableOrder) {
  HKEY key = Create("Software\\Harwendel\\Briven\\Settings");
  Set(key, "Save Settings", REG_DWORD, "\x01\0\0\0"s);
  Set(key, "Conversion Log Directory", REG_SZ, "/data/logs/\0"s);
  Set(key, "Buttons", REG_BINARY, "\x01\xff");
  Create("Software\\Harwendel\\Briven\\Log View");
  // The settings file is created readable and writable by its owner only.
  EXPECT_EQ(fs::status(UserFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  const std::string text = ReadFile(UserFile());
  // Key lines come in name order ("Log View" before "Settings") and values in the order written. A
  // string is written as sz:"..." without its terminating zero, a dword as eight hex digits, and
  // binary as comma-separated hex bytes.
  EXPECT_NE(text.find("[Software\\Harwendel\\Briven\\Log View]\n"
                      "[Software\\Harwendel\\Briven\\Settings]\n"
                      "\"Save Settings\"=dword:00000001\n"
                      "\"Conversion Log Directory\"=sz:\"/data/logs/\"\n"
                      "\"Buttons\"=hex:01,ff\n"),
            std::string::npos)
      << text;
  // Writing the same value again changes nothing on disk.
  const auto before = fs::last_write_time(UserFile());
  // A copy of the text taken before the repeated write, to compare against afterwards.
  const std::string inode_probe = text;
  // The same data under a name differing only in case matches the existing value, so neither the
  // bytes nor the modification time of the file change.
  Set(key, "SAVE SETTINGS", REG_DWORD, "\x01\0\0\0"s);
  EXPECT_EQ(ReadFile(UserFile()), inode_probe);
  EXPECT_EQ(fs::last_write_time(UserFile()), before);
}

// Shows that keys and values match regardless of letter case and keep the spelling they were first
// created with.
TEST_F(SettingsStoreTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  HKEY key = Create("Software\\MixedCase");
  HKEY again = nullptr;
  DWORD disposition = 0;
  // The trailing backslash and different case still resolve to the existing key, so the
  // disposition reports it was opened, not created.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\mixedcase\\", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &again, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, DWORD{REG_OPENED_EXISTING_KEY});
  Set(key, "Value", REG_SZ, "1\0"s);
  Set(again, "VALUE", REG_SZ, "2\0"s);
  // Both handles address the same value, so the second Set overwrote the first.
  EXPECT_EQ(Query(key, "value"), "2\0"s);
  char name[32];
  DWORD size = sizeof name;
  // Enumeration returns the first spelling, "Value", not the later "VALUE".
  ASSERT_EQ(RegEnumValueA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Value");
  HKEY software = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software", 0, KEY_READ, &software), ERROR_SUCCESS);
  size = sizeof name;
  ASSERT_EQ(RegEnumKeyExA(software, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "MixedCase");
  // The returned size is the name's length without its terminator: "MixedCase" has 9 characters.
  EXPECT_EQ(size, 9u);
}

// Checks enumeration order, out-of-range indexes, a too-small name buffer and the counts from
// RegQueryInfoKeyA.
TEST_F(SettingsStoreTest, EnumerationGivesKeysByNameValuesInWrittenOrder) {
  HKEY key = Create("Enum");
  // Each subkey handle is closed at once; only the keys matter here.
  for (const char* name : {"delta", "Alpha", "charlie", "Bravo"}) RegCloseKey(Create(name, key));
  for (const char* name : {"z", "a", "m"}) Set(key, name, REG_SZ, "\0"s);

  std::vector<std::string> keys, values;
  char name[64];
  DWORD size = sizeof name;
  // The assignment inside &(size = sizeof name) resets the in/out size before every call, since
  // each call writes back the name's length.
  for (DWORD i = 0; RegEnumKeyExA(key, i, name, &(size = sizeof name), nullptr, nullptr, nullptr, nullptr) ==
                    ERROR_SUCCESS;
       ++i)
    keys.push_back(name);
  for (DWORD i = 0; RegEnumValueA(key, i, name, &(size = sizeof name), nullptr, nullptr, nullptr, nullptr) ==
                    ERROR_SUCCESS;
       ++i)
    values.push_back(name);
  // Subkeys come sorted by name ignoring case, whatever the creation order; values keep their
  // write order.
  EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "Bravo", "charlie", "delta"}));
  EXPECT_EQ(values, (std::vector<std::string>{"z", "a", "m"}));

  // "charlie" needs 7 characters, so a size of 4 gives ERROR_MORE_DATA and reports 7.
  size = 4;
  EXPECT_EQ(RegEnumKeyExA(key, 2, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  EXPECT_EQ(size, 7u);
  size = sizeof name;
  // There are 4 subkeys (indexes 0 to 3) and 3 values (0 to 2), so these indexes are one past the
  // end.
  EXPECT_EQ(RegEnumKeyExA(key, 4, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(RegEnumValueA(key, 3, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  // Longest name and data are 1 because every value name is one letter and every value holds the
  // single byte "\0". The longest subkey name is "charlie", 7.
  DWORD subkeys = 0, longest_key = 0, values_count = 0, longest_name = 0, longest_data = 0;
  ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, &longest_key, nullptr, &values_count,
                             &longest_name, &longest_data, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subkeys, 4u);
  EXPECT_EQ(longest_key, 7u);
  EXPECT_EQ(values_count, 3u);
  EXPECT_EQ(longest_name, 1u);
  EXPECT_EQ(longest_data, 1u);
}

// Checks the Win32 result codes for missing keys and values, short buffers, bad parameters,
// refused deletes, read-only and closed handles, and deleted keys.
TEST_F(SettingsStoreTest, ResultsFollowTheWin32Numbers) {
  HKEY key = Create("Results");
  Set(key, "text", REG_SZ, "12345\0"s);
  HKEY opened = nullptr;
  // On failure the output handle stays nullptr.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Results\\missing", 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(opened, nullptr);

  BYTE small[3];
  DWORD size = sizeof small;
  // "12345\0" is 6 bytes; a 3-byte buffer gives ERROR_MORE_DATA with the needed 6 in size.
  EXPECT_EQ(RegQueryValueExA(key, "text", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(RegQueryValueExA(key, "none", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueA(key, "none"), ERROR_FILE_NOT_FOUND);
  // A null data pointer with a nonzero length is refused rather than read.
  EXPECT_EQ(RegSetValueExA(key, "x", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);

  RegCloseKey(Create("Results\\Child\\Grandchild"));
  // A key with a subkey cannot be deleted; only empty keys go.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Results\\Child"), ERROR_ACCESS_DENIED);  // not empty
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Results\\Nothing"), ERROR_FILE_NOT_FOUND);
  // An empty path names the root itself, which is never deleted.
  EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED);  // a root stays

  HKEY read_only = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Results", 0, KEY_READ, &read_only), ERROR_SUCCESS);
  // A handle opened with KEY_READ cannot write, even though the key is writable.
  EXPECT_EQ(Set(read_only, "text", REG_SZ, "\0"s), ERROR_ACCESS_DENIED);

  // A handle on a deleted key, and a handle that was closed.
  ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Results\\Child\\Grandchild"), ERROR_SUCCESS);
  ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Results\\Child"), ERROR_SUCCESS);
  HKEY child = nullptr;
  // Lookup through the parent handle ignores case, and the child is gone.
  EXPECT_EQ(RegOpenKeyExA(key, "child", 0, KEY_READ, &child), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(read_only), ERROR_SUCCESS);
  // After closing, the handle is unknown to the store; a second close reports the same.
  EXPECT_EQ(RegQueryValueExA(read_only, "text", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(read_only), ERROR_INVALID_HANDLE);
  // The first Create makes the key and closes it; the second opens the existing key and keeps the
  // handle.
  RegCloseKey(Create("Gone"));
  HKEY gone = Create("Gone");
  ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Gone"), ERROR_SUCCESS);
  // A handle whose key was deleted after it was opened reports ERROR_KEY_DELETED rather than
  // writing into nothing.
  EXPECT_EQ(Set(gone, "v", REG_SZ, "\0"s), ERROR_KEY_DELETED);
  // Connecting to another machine is refused with ERROR_BAD_NETPATH.
  EXPECT_EQ(RegConnectRegistryA("elsewhere", HKEY_LOCAL_MACHINE, &opened), ERROR_BAD_NETPATH);
}

// Writes under HKEY_CLASSES_ROOT and checks that they live in their own file.
TEST_F(SettingsStoreTest, RootsAreSeparateFiles) {
  HKEY verb = Create("RawFile\\shell\\convert", HKEY_CLASSES_ROOT);
  // A null name sets the key's default value.
  Set(verb, nullptr, REG_SZ, "Con&vert\0"s);
  HKEY user = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "RawFile", 0, KEY_READ, &user), ERROR_FILE_NOT_FOUND);
  // Only the classes-root file and its lock exist; the failed current-user open created no user
  // file.
  EXPECT_EQ(FilesIn(folder_ + "/briven"), (std::vector<std::string>{"classes-root.settings",
                                                                   "classes-root.settings.lock"}));
}

// Checks that the local-machine root is read from a given folder, may be absent, and refuses every
// change.
TEST_F(SettingsStoreTest, LocalMachineIsReadOnlyAndOptional) {
  SettingsStoreLocations locations;
  locations.machine_folder = folder_ + "/etc";
  SettingsStore store(locations);
  HKEY key = nullptr;
  // The machine folder does not exist yet, so the root reads as empty.
  EXPECT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, "Software", KEY_READ, &key), ERROR_FILE_NOT_FOUND);

  WriteFile(folder_ + "/etc/local-machine.settings",
            "[Software\\Harwendel\\Briven\\1.0]\n\"Company\"=sz:\"Harwendel Ltd\"\n");
  const std::string before = ReadFile(folder_ + "/etc/local-machine.settings");
  // The same store finds the file once it has been written.
  ASSERT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, "Software\\Harwendel\\Briven\\1.0", KEY_READ, &key), ERROR_SUCCESS);
  char company[32] = {};
  DWORD size = sizeof company;
  ASSERT_EQ(store.QueryValue(key, "Company", nullptr, reinterpret_cast<BYTE*>(company), &size), ERROR_SUCCESS);
  EXPECT_STREQ(company, "Harwendel Ltd");

  const std::string one("\x01", 1);
  // Every write path is refused on this root: setting a value, creating a key, opening for full
  // access, and deleting.
  EXPECT_EQ(store.SetValue(key, "Company", REG_SZ, reinterpret_cast<const BYTE*>(one.data()), 1),
            ERROR_ACCESS_DENIED);
  HKEY other = nullptr;
  DWORD disposition = 0;
  EXPECT_EQ(store.CreateKey(HKEY_LOCAL_MACHINE, "Software\\New", KEY_READ, &other, &disposition),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, "Software", KEY_ALL_ACCESS, &other), ERROR_ACCESS_DENIED);
  EXPECT_EQ(store.DeleteKey(HKEY_LOCAL_MACHINE, "Software\\Harwendel\\Briven\\1.0"), ERROR_ACCESS_DENIED);
  HKEY connected = nullptr;
  // ConnectRoot yields a handle on the root that works for reads like HKEY_LOCAL_MACHINE itself.
  ASSERT_EQ(store.ConnectRoot(HKEY_LOCAL_MACHINE, &connected), ERROR_SUCCESS);
  EXPECT_EQ(store.OpenKey(connected, "Software\\Harwendel", KEY_READ, &other), ERROR_SUCCESS);
  EXPECT_EQ(store.CloseKey(connected), ERROR_SUCCESS);
  // Neither the file nor its folder changed; not even a lock file was made.
  EXPECT_EQ(ReadFile(folder_ + "/etc/local-machine.settings"), before);
  EXPECT_FALSE(fs::exists(folder_ + "/etc/local-machine.settings.lock"));
}

// Two forked processes each create 200 keys with a value, at the same time, in the same user file.
// No write may be lost.
TEST_F(SettingsStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kWrites = 200;
  RegCloseKey(Create("Shared"));
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    children[child] = ::fork();
    ASSERT_GE(children[child], 0);
    // Child branch: counts every failed create or set instead of asserting, and reports through
    // its exit status.
    if (children[child] == 0) {
      int failures = 0;
      for (int i = 0; i < kWrites; ++i) {
        const std::string path = "Shared\\Writer" + std::to_string(child) + "\\Key" + std::to_string(i);
        HKEY key = nullptr;
        DWORD disposition = 0;
        failures += RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                    &disposition) != ERROR_SUCCESS;
        const DWORD number = static_cast<DWORD>(i);
        failures += RegSetValueExA(key, "n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4) !=
                    ERROR_SUCCESS;
        RegCloseKey(key);
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // A new store reads all 400 keys back from disk, each with its own number.
  SettingsStore fresh;
  for (int child = 0; child < 2; ++child) {
    for (int i = 0; i < kWrites; ++i) {
      const std::string path = "Shared\\Writer" + std::to_string(child) + "\\Key" + std::to_string(i);
      HKEY key = nullptr;
      ASSERT_EQ(fresh.OpenKey(HKEY_CURRENT_USER, path.c_str(), KEY_READ, &key), ERROR_SUCCESS) << path;
      DWORD number = 0;
      DWORD size = 4;
      ASSERT_EQ(fresh.QueryValue(key, "n", nullptr, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
      EXPECT_EQ(number, static_cast<DWORD>(i));
    }
  }
  // No writer's temporary file remains.
  for (const std::string& name : FilesIn(folder_ + "/briven")) EXPECT_EQ(name.find(".tmp-"), std::string::npos);
}

// A file with a bad line is reported with its file name, line number and the name of the copy kept
// aside. The copy is never overwritten.
TEST_F(SettingsStoreTest, DamagedFileIsReportedKeptAsideAndNeverOverwritten) {
  const std::string damaged = "[Software\\Harwendel]\n\"Good\"=dword:00000001\nthis line is not a setting\n";
  WriteFile(UserFile(), damaged);
  HKEY key = nullptr;
  // The unreadable line makes the open return ERROR_REGISTRY_CORRUPT even though the key itself
  // was read.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Harwendel", 0, KEY_READ, &key), ERROR_REGISTRY_CORRUPT);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find(UserFile()), std::string::npos);
  EXPECT_NE(reports_[0].find("line 3"), std::string::npos) << reports_[0];
  EXPECT_NE(reports_[0].find(".damaged-"), std::string::npos);

  // The damaged text is kept whole; new settings start a new file.
  RegCloseKey(Create("Software\\Fresh"));
  std::vector<std::string> aside;
  for (const std::string& name : FilesIn(folder_ + "/briven"))
    if (name.find(".damaged-") != std::string::npos) aside.push_back(name);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(folder_ + "/briven/" + aside[0]), damaged);
  EXPECT_NE(ReadFile(UserFile()).find("[Software\\Fresh]"), std::string::npos);
  EXPECT_EQ(reports_.size(), 1u);

  // A second damage in the same second does not replace the first copy.
  WriteFile(UserFile(), "[unterminated\n");
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "X", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_REGISTRY_CORRUPT);
  EXPECT_EQ(ReadFile(folder_ + "/briven/" + aside[0]), damaged);
  EXPECT_EQ(reports_.size(), 2u);
}

// A key line nested 50000 levels deep is treated as damage, not loaded, and the rewritten file
// leaves it out.
TEST_F(SettingsStoreTest, FileWithAKeyTooDeepIsDamagedAndKeptAside) {
  // The shape of a hostile file that once took gigabytes to write back.
  const std::string deep = "\"top\"=dword:00000001\n" + ChainLine(50000, "a");
  WriteFile(UserFile(), deep);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "a", 0, KEY_READ, &key), ERROR_REGISTRY_CORRUPT);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find(UserFile()), std::string::npos);
  EXPECT_NE(reports_[0].find("line 2: a key deeper than 512 levels"), std::string::npos) << reports_[0];

  RegCloseKey(Create("Software\\Fresh"));
  // The rewritten user file has no trace of the deep chain; only the damaged copy still holds it.
  EXPECT_EQ(ReadFile(UserFile()).find("[a"), std::string::npos);
  std::vector<std::string> aside;
  for (const std::string& name : FilesIn(folder_ + "/briven"))
    if (name.find(".damaged-") != std::string::npos) aside.push_back(name);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(folder_ + "/briven/" + aside[0]), deep);
}

// The damaged copies beside the user's file, by name.
std::vector<std::string> DamagedCopiesIn(const std::string& folder) {
  // Names of the files whose names contain ".damaged-", in sorted order.
  std::vector<std::string> copies;
  for (const std::string& name : FilesIn(folder))
    if (name.find(".damaged-") != std::string::npos) copies.push_back(name);
  return copies;
}

// Each damaged case loses only its bad lines. Good values before and after still read, one report
// and one exact copy are made, and the rewritten file reads cleanly for another store.
TEST_F(SettingsStoreTest, DamagedLinesCostOnlyThemselvesAndTheFileIsKeptAsItWas) {
  // The ";" inside quotes is a value, not a comment; only the first line is a comment.
  const std::string head =
      "; Briven settings\n"
      "[Software\\Harwendel\\Briven\\Settings]\n"
      "\"Delimiter\"=sz:\";\"\n";
  const std::string tail =
      "\"Overwrite Prompt\"=dword:00000000\n"
      "[Software\\Harwendel\\Briven\\Window]\n"
      "\"Place\"=hex:01,02,03\n";
  const struct {
    const char* what;
    std::string text;
    const char* damage;  // in the report; empty when the file is sound
    const char* delimiter;
  } cases[] = {
      {"a bad line at the end", head + tail + "\xff\xfe garbage", "line 7: bad value name", ";"},
      {"a bad line in the middle", head + "this line is not a setting\n" + tail, "line 4: bad value name", ";"},
      {"a byte order mark", "\xEF\xBB\xBF" + head + tail, "", ";"},
      {"a line cut inside a quote", head + "\"Log Folder\"=sz:\"/data/lo\ngs\"\n" + tail,
       "line 4: bad quoted text; line 5: bad value name", ";"},
      {"a value written twice", head + tail + "[Software\\Harwendel\\Briven\\Settings]\n\"Delimiter\"=sz:\"|\"\n",
       "line 8: value written twice; the later one is kept", "|"},
      {"a damaged key line and its values",
       head + "\"Overwrite Prompt\"=dword:00000000\n[Software\\Harwendel\\Briven\\Bars\n\"Buttons\"=hex:ff\n" +
           "[Software\\Harwendel\\Briven\\Window]\n\"Place\"=hex:01,02,03\n",
       "line 5: bad key line; line 6: a value below a damaged key line", ";"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with no folder, so only its own file, copy and reports are seen.
    fs::remove_all(folder_ + "/briven");
    reports_.clear();
    WriteFile(UserFile(), c.text);

    // Uses the default store, so its reports land in the fixture's list.
    RegistryProfile profile("Harwendel", "Briven");
    EXPECT_EQ(profile.GetString("Settings", "Delimiter", "<default>"), c.delimiter);
    EXPECT_EQ(profile.GetInt("Settings", "Overwrite Prompt", -1), 0);
    std::vector<unsigned char> place;
    EXPECT_TRUE(profile.GetBinary("Window", "Place", place));
    EXPECT_EQ(place, (std::vector<unsigned char>{1, 2, 3}));
    EXPECT_FALSE(profile.GetBinary("Bars", "Buttons", place));

    const std::vector<std::string> copies = DamagedCopiesIn(folder_ + "/briven");
    // A sound file, including one starting with a byte order mark, gives no report and no copy.
    if (*c.damage == '\0') {
      EXPECT_TRUE(reports_.empty()) << reports_.front();
      EXPECT_TRUE(copies.empty());
      continue;
    }
    ASSERT_EQ(reports_.size(), 1u);
    // Checks the exact wording up to the copy's name.
    EXPECT_NE(reports_[0].find(UserFile() + ": the settings file is damaged (" + c.damage + "); it was kept as "),
              std::string::npos)
        << reports_[0];
    ASSERT_EQ(copies.size(), 1u);
    // The copy holds the text exactly as it was found, damage included.
    EXPECT_EQ(ReadFile(folder_ + "/briven/" + copies[0]), c.text);

    // The file now holds what could be read: another program reads it
    // without a word, and a new setting is written beside the old ones.
    SettingsStore other;
    std::vector<std::string> other_reports;
    other.SetReporter([&](const std::string&, const std::string& reason) { other_reports.push_back(reason); });
    RegistryProfile other_profile("Harwendel", "Briven", other);
    EXPECT_EQ(other_profile.GetString("Settings", "Delimiter", "<default>"), c.delimiter);
    EXPECT_TRUE(other_profile.WriteInt("Settings", "Save Settings", 1));
    // The first profile still reads its value after the other store wrote beside it.
    EXPECT_EQ(profile.GetInt("Settings", "Overwrite Prompt", -1), 0);
    EXPECT_TRUE(other_reports.empty());
    EXPECT_EQ(reports_.size(), 1u);
    EXPECT_EQ(DamagedCopiesIn(folder_ + "/briven").size(), 1u);
  }
}

// A file over the size limit is moved aside without being read, and new settings start a fresh
// file.
TEST_F(SettingsStoreTest, OverSizeFileIsMovedAsideWithoutBeingRead) {
  // Sparse files: the larger could not even be held in memory, so a test
  // that ends shows it was never read.
  for (const std::uint64_t size : {std::uint64_t{kMaxSettingsFileSize} + 1, std::uint64_t{1} << 40}) {
    SCOPED_TRACE(size);
    fs::remove_all(folder_ + "/briven");
    reports_.clear();
    WriteFile(UserFile(), "[Software\\Harwendel]\n\"Good\"=dword:00000001\n");
    // truncate extends the small file into a sparse one of the given size; a file system that
    // cannot hold it skips the test.
    if (::truncate(UserFile().c_str(), static_cast<off_t>(size)) != 0) GTEST_SKIP() << "no sparse file of that size here";

    RegistryProfile profile("Harwendel", "Briven");
    // Nothing is read from the oversize file, so the default 7 comes back.
    EXPECT_EQ(profile.GetInt("Settings", "Delimiter", 7), 7);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_NE(reports_[0].find(UserFile() + ": the settings file is not read: larger than 16 MiB"), std::string::npos)
        << reports_[0];
    const std::vector<std::string> copies = DamagedCopiesIn(folder_ + "/briven");
    ASSERT_EQ(copies.size(), 1u);
    // The copy keeps the full size, so it is the file itself moved aside.
    EXPECT_EQ(fs::file_size(folder_ + "/briven/" + copies[0]), size);
    EXPECT_NE(reports_[0].find(copies[0]), std::string::npos);

    // New settings start a new file.
    EXPECT_TRUE(profile.WriteInt("Settings", "Delimiter", 9));
    EXPECT_EQ(profile.GetInt("Settings", "Delimiter", 7), 9);
    // The new file holds only the written value, so it is small.
    EXPECT_LT(fs::file_size(UserFile()), 4096u);
    EXPECT_EQ(reports_.size(), 1u);
    fs::remove(folder_ + "/briven/" + copies[0]);
  }
}

// A file exactly at the limit, padded with blank lines, is read normally.
TEST_F(SettingsStoreTest, AFileOfTheLimitsSizeExactlyIsRead) {
  std::string text = "[Software\\Harwendel\\Briven\\Settings]\n\"Delimiter\"=dword:00000003\n";
  text.resize(kMaxSettingsFileSize, '\n');
  WriteFile(UserFile(), text);
  RegistryProfile profile("Harwendel", "Briven");
  EXPECT_EQ(profile.GetInt("Settings", "Delimiter", 7), 3);
  EXPECT_TRUE(reports_.empty()) << reports_[0];
  EXPECT_TRUE(DamagedCopiesIn(folder_ + "/briven").empty());
}

// A change is written only while the file it makes can be read back: one
// that would pass the reader's limit would have the next start set every
// setting aside. It is refused and told, and the file stays as it was.
TEST_F(SettingsStoreTest, AChangeIsWrittenOnlyWhileTheFileStaysWithinTheReadersLimit) {
  // The file grows byte for byte with the length of a string value: the
  // pad's length gives the file that the change makes any length wanted.
  RegistryProfile profile("Harwendel", "Briven");
  // Measures how much the Delimiter write adds. small_before has only Pad; small_after is the size
  // after Delimiter is added. Growing Pad by c.size - small_after bytes makes that same write
  // produce a file of exactly c.size bytes.
  ASSERT_TRUE(profile.WriteString("Settings", "Pad", "p"));
  const std::string small_before = ReadFile(UserFile());
  ASSERT_TRUE(profile.WriteInt("Settings", "Delimiter", 9));
  const std::size_t small_after = ReadFile(UserFile()).size();
  const std::string pad_line = "\"Pad\"=sz:\"p\"";
  const std::size_t pad_at = small_before.find(pad_line);
  ASSERT_NE(pad_at, std::string::npos) << small_before;
  const struct {
    const char* name;
    std::size_t size;  // of the file the change would make
    bool written;
  } cases[] = {
      {"just under the limit", kMaxSettingsFileSize - 1, true},
      {"exactly at the limit", kMaxSettingsFileSize, true},
      {"just over the limit", kMaxSettingsFileSize + 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reports_.clear();
    std::string before = small_before;
    // The insert lands just before Pad's closing quote, so only the string grows. For example, if
    // small_after were 90, the "over" case would add limit+1-90 extra 'p's.
    before.insert(pad_at + pad_line.size() - 1, c.size - small_after, 'p');
    WriteFile(UserFile(), before);
    // The file as planted is below the limit, so it reads cleanly; only the change decides
    // acceptance.
    EXPECT_EQ(profile.WriteInt("Settings", "Delimiter", 9), c.written);
    SettingsStore next_start;
    std::vector<std::string> next_reports;
    next_start.SetReporter([&](const std::string&, const std::string& reason) { next_reports.push_back(reason); });
    RegistryProfile next("Harwendel", "Briven", next_start);
    // Either way the Pad from the planted file reads back whole: 1 original 'p' plus the inserted
    // ones.
    EXPECT_EQ(next.GetString("Settings", "Pad", "").size(), 1 + c.size - small_after);
    EXPECT_TRUE(next_reports.empty()) << next_reports[0];
    EXPECT_TRUE(DamagedCopiesIn(folder_ + "/briven").empty());
    if (c.written) {
      EXPECT_EQ(fs::file_size(UserFile()), c.size);
      EXPECT_EQ(next.GetInt("Settings", "Delimiter", 7), 9);
      EXPECT_TRUE(reports_.empty()) << reports_[0];
    } else {
      // A refused change leaves the file byte for byte as planted, and the value keeps its
      // default.
      EXPECT_TRUE(ReadFile(UserFile()) == before);
      EXPECT_EQ(next.GetInt("Settings", "Delimiter", 7), 7);
      ASSERT_EQ(reports_.size(), 1u);
      EXPECT_EQ(reports_[0], Format("%s: not written: the change would make the file %zu bytes long, more than the 16 "
                                    "MiB a settings file holds; the file is kept as it was",
                                    UserFile().c_str(), c.size));
    }
    // Neither an accepted nor a refused change leaves a temporary file or damaged copy behind.
    EXPECT_EQ(FilesIn(folder_ + "/briven"),
              (std::vector<std::string>{"current-user.settings", "current-user.settings.lock"}));
  }
}

// The folder is read-only but the lock file exists, so locking can proceed. The damaged file then
// cannot be copied aside, so it is left whole. Writes are refused, and the failure is reported
// once over repeated reads.
TEST_F(SettingsStoreTest, DamagedFileThatNoCopyCanBeMadeOfIsLeftWholeAndToldOnce) {
  // The folder takes no new file, but its lock file is there to take.
  const std::string damaged = "[Software\\Harwendel\\Briven\\Settings]\n\"Delimiter\"=sz:\";\"\njunk\n";
  WriteFile(UserFile(), damaged);
  WriteFile(UserFile() + ".lock", "");
  EXPECT_TRUE(AsUnprivileged(folder_, [&] {
    fs::permissions(folder_ + "/briven", fs::perms::owner_read | fs::perms::owner_exec);
    RegistryProfile profile("Harwendel", "Briven");
    for (int i = 0; i < 3; ++i) profile.GetString("Settings", "Delimiter", "");
    return Check(!profile.WriteInt("Settings", "Save Settings", 1), "write refused") &&
           Check(ReadFile(UserFile()) == damaged, "file left whole") &&
           Check(DamagedCopiesIn(folder_ + "/briven").empty(), "no copy") &&
           Check(reports_.size() == 1 && reports_[0].find("no copy of it could be kept") != std::string::npos,
                 "told once");
  }));
  // TearDown only resets the top folder's permissions, so this inner folder needs its write
  // permission back for removal.
  fs::permissions(folder_ + "/briven", fs::perms::owner_all);
}

// A settings folder the user may not write refuses the lock of every
// change a run makes, in each of its files: told once, not once a change,
// and told again when it comes back after a change went through.
TEST_F(SettingsStoreTest, AFolderThatRefusesEveryChangeIsToldOnceWhileItLasts) {
  // A read-only settings folder refuses every change across files but reports only once until a
  // change succeeds again.
  WriteFile(UserFile(), "[Software\\Harwendel\\Briven\\Settings]\n\"Delimiter\"=sz:\";\"\n");
  EXPECT_TRUE(AsUnprivileged(folder_, [&] {
    const std::string briven = folder_ + "/briven";
    const auto read_only = [&] { fs::permissions(briven, fs::perms::owner_read | fs::perms::owner_exec); };
    read_only();
    RegistryProfile profile("Harwendel", "Briven");
    bool refused = true;
    // The write is on the left of &&, so every write is attempted even after one has failed.
    for (int i = 0; i < 5; ++i) refused = !profile.WriteInt("Settings", "Value" + std::to_string(i), i) && refused;
    HKEY key = nullptr;
    // A change to the classes-root file is refused too, without a second report.
    refused = RegCreateKeyExA(HKEY_CLASSES_ROOT, ".raw", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
                  ERROR_SUCCESS &&
              refused;
    const bool once = reports_.size() == 1 && reports_[0].find("cannot open the lock file") != std::string::npos;
    fs::permissions(briven, fs::perms::owner_all);
    // Once writable, the change succeeds and the existing value is still read.
    const bool written = profile.WriteInt("Settings", "Value", 1) && profile.GetString("Settings", "Delimiter", "") == ";";
    read_only();
    // Read-only again after a success counts as a new episode, hence a second report.
    const bool refused_again = !profile.WriteInt("Settings", "Value", 2);
    return Check(refused, "every change refused") && Check(once, "told once") &&
           Check(written, "written once the folder takes it") && Check(refused_again, "refused again") &&
           Check(reports_.size() == 2, "told again when it came back");
  }));
  fs::permissions(folder_ + "/briven", fs::perms::owner_all);
}

// A damaged machine file reports once, serves the values it could read, and is neither rewritten
// nor copied.
TEST_F(SettingsStoreTest, DamagedMachineFileIsUsedAsFarAsItReadsAndLeftAlone) {
  SettingsStoreLocations locations;
  locations.machine_folder = folder_ + "/etc";
  SettingsStore store(locations);
  std::vector<std::string> reports;
  store.SetReporter([&](const std::string&, const std::string& reason) { reports.push_back(reason); });
  const std::string text = "[Software\\Harwendel]\njunk\n\"Company\"=sz:\"Acme\"\n";
  WriteFile(folder_ + "/etc/local-machine.settings", text);
  HKEY key = nullptr;
  // The first open reports the damage; the second, on the same store, succeeds with what was read.
  EXPECT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, "Software\\Harwendel", KEY_READ, &key), ERROR_REGISTRY_CORRUPT);
  ASSERT_EQ(store.OpenKey(HKEY_LOCAL_MACHINE, "Software\\Harwendel", KEY_READ, &key), ERROR_SUCCESS);
  char company[16] = {};
  DWORD size = sizeof company;
  EXPECT_EQ(store.QueryValue(key, "Company", nullptr, reinterpret_cast<BYTE*>(company), &size), ERROR_SUCCESS);
  // The value after the bad line is still read.
  EXPECT_STREQ(company, "Acme");
  store.CloseKey(key);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("line 2: bad value name"), std::string::npos) << reports[0];
  EXPECT_EQ(ReadFile(folder_ + "/etc/local-machine.settings"), text);
  EXPECT_TRUE(DamagedCopiesIn(folder_ + "/etc").empty());
}

// A key at the depth limit is allowed. One level deeper, or a name one character too long, is
// refused with no change to the file.
TEST_F(SettingsStoreTest, KeysBeyondTheLimitsAreNotCreated) {
  std::string deepest;
  // The path is kMaxSettingsKeyDepth components of "k", the deepest key allowed.
  for (std::size_t i = 0; i < kMaxSettingsKeyDepth; ++i) deepest += (i ? "\\" : "") + std::string("k");
  HKEY bottom = Create(deepest.c_str());
  ASSERT_NE(bottom, nullptr);
  const std::string before = ReadFile(UserFile());

  HKEY key = nullptr;
  const struct {
    HKEY parent;
    std::string sub_key;
  } refused[] = {
      {HKEY_CURRENT_USER, deepest + "\\k"},             // one level too deep in one call
      {bottom, "below"},                                 // one level below the deepest key
      {HKEY_CURRENT_USER, "Software\\" + std::string(kMaxSettingsKeyName + 1, 'n')},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(RegCreateKeyExA(c.parent, c.sub_key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_INVALID_PARAMETER)
        << c.sub_key.size();
    // Refusal leaves the output handle null.
    EXPECT_EQ(key, nullptr);
  }
  EXPECT_EQ(ReadFile(UserFile()), before);

  // What was allowed is read back by another program.
  SettingsStore fresh;
  // A fresh store finds the deepest key, and the value "x\0" is 2 bytes.
  ASSERT_EQ(Set(bottom, "deep", REG_SZ, "x\0"s), ERROR_SUCCESS);
  ASSERT_EQ(fresh.OpenKey(HKEY_CURRENT_USER, deepest.c_str(), KEY_READ, &key), ERROR_SUCCESS);
  DWORD size = 0;
  EXPECT_EQ(fresh.QueryValue(key, "deep", nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 2u);
  EXPECT_TRUE(reports_.empty());
}

// A key of 100000 values is loaded, edited and enumerated in order.
TEST_F(SettingsStoreTest, KeyWithManyValuesIsReadAndWrittenInOrder) {
  constexpr std::size_t kCount = 100000;
  WriteFile(UserFile(), ManyValuesText(kCount));
  HKEY key = nullptr;
  // "many" matches the "[Many]" key line regardless of case.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "many", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, kCount);

  // A changed value keeps its place, a new one comes last, a removed one
  // leaves the others findable where they now are.
  ASSERT_EQ(Set(key, "V500", REG_SZ, "changed\0"s), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, "added", REG_SZ, "new\0"s), ERROR_SUCCESS);
  // Deleting v10 shifts every later value down by one index.
  ASSERT_EQ(RegDeleteValueA(key, "v10"), ERROR_SUCCESS);
  EXPECT_EQ(Query(key, "v500"), "changed\0"s);
  // dword:00000001 is stored as the four bytes 1, 0, 0, 0.
  EXPECT_EQ(Query(key, "V99999"), std::string("\1\0\0\0", 4));
  EXPECT_EQ(Query(key, "v10"), "<missing>");
  char name[16];
  DWORD size = sizeof name;
  const struct {
    DWORD index;
    const char* name;
  } order[] = {{0, "v0"}, {10, "v11"}, {499, "v500"}, {kCount - 1, "added"}};
  for (const auto& c : order) {
    ASSERT_EQ(RegEnumValueA(key, c.index, name, &(size = sizeof name), nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, c.name) << c.index;
  }
  EXPECT_TRUE(reports_.empty());
}

// A file its owner cannot read is refused with ERROR_ACCESS_DENIED, reported under its path, and
// not moved.
TEST_F(SettingsStoreTest, UnreadableFileIsReportedAndLeftInPlace) {
  WriteFile(UserFile(), "[Software]\n");
  fs::permissions(UserFile(), fs::perms::none);
  EXPECT_TRUE(AsUnprivileged(folder_, [&] {
    HKEY key = nullptr;
    return Check(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key) == ERROR_ACCESS_DENIED,
                 "refused") &&
           Check(reports_.size() == 1 && reports_[0].rfind(UserFile() + ": ", 0) == 0, "reported") &&
           Check(fs::exists(UserFile()), "left in place");
  }));
}

// A folder where the user file should be makes every open and create fail. It is reported once,
// with the system's reason, however often it is met.
TEST_F(SettingsStoreTest, AFolderInThePlaceOfTheFileIsReportedOnceWithItsReason) {
  fs::create_directories(UserFile());
  for (int i = 0; i < 5; ++i) {
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_NE(RegCreateKeyExA(HKEY_CURRENT_USER, "Software", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
  }
  // The reason is the system's error text for a directory.
  EXPECT_EQ(reports_, std::vector<std::string>{UserFile() + ": not a readable file: Is a directory"});
  // Once the file is back it serves; a folder that comes again is told again.
  fs::remove(UserFile());
  // With the folder gone, a create makes the file again; a folder appearing afterwards is reported
  // anew.
  Create("Software");
  fs::remove(UserFile());
  fs::create_directories(UserFile());
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(reports_.size(), 2u);
}

// A writer killed after locking and writing its temporary file, before renaming it, leaves the
// settings file untouched.
TEST_F(SettingsStoreTest, WriterKilledBeforeItsRenameLeavesTheOldFile) {
  HKEY key = Create("Software\\Harwendel");
  Set(key, "kept", REG_SZ, "old\0"s);
  const std::string before = ReadFile(UserFile());

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A writer's steps up to the rename, then death.
    SettingsStoreFile file(UserFile());
    // Lock returning nonzero exits with 1, which fails the WIFSIGNALED check below.
    if (file.Lock()) ::_exit(1);
    // A half-written temporary file named like a writer's leftover.
    WriteFile(UserFile() + ".tmp-99999-1", "[half a fi");
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Only death by signal shows the child got as far as the kill.
  ASSERT_TRUE(WIFSIGNALED(status));

  SettingsStore fresh;
  HKEY reread = nullptr;
  ASSERT_EQ(fresh.OpenKey(HKEY_CURRENT_USER, "Software\\Harwendel", KEY_READ, &reread), ERROR_SUCCESS);
  // The old file is still whole, since the rename never happened.
  EXPECT_EQ(ReadFile(UserFile()), before);
  // The dead writer's lock went with it, and the next write sweeps its leftover.
  ASSERT_EQ(Set(key, "next", REG_DWORD, std::string(4, '\0')), ERROR_SUCCESS);
  // The next write succeeds, so the dead writer's lock no longer blocks. The earlier value
  // survives.
  EXPECT_EQ(Query(key, "kept"), "old\0"s);
  EXPECT_FALSE(fs::exists(UserFile() + ".tmp-99999-1"));
  EXPECT_TRUE(reports_.empty());
}

// With the folder read-only, a change fails with ERROR_ACCESS_DENIED, is reported under the file's
// path, and the old file is untouched.
TEST_F(SettingsStoreTest, FailedWriteLeavesTheOldFile) {
  HKEY key = Create("Software");
  Set(key, "kept", REG_SZ, "old\0"s);
  const std::string before = ReadFile(UserFile());
  fs::permissions(folder_ + "/briven", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_TRUE(AsUnprivileged(folder_, [&] {
    return Check(Set(key, "new", REG_SZ, "x\0"s) == ERROR_ACCESS_DENIED, "write refused") &&
           Check(ReadFile(UserFile()) == before, "old file intact") &&
           Check(reports_.size() == 1 && reports_[0].rfind(UserFile() + ": ", 0) == 0, "reported");
  }));
  fs::permissions(folder_ + "/briven", fs::perms::owner_all);
}

TEST(SettingsText, DamagedLinesAreFoundWithTheirNumber) {
  const char* damaged[] = {
      "junk",
      "[]",
      "[a\\\\b]",
      "[a",
      "[a%zz]",
      "\"v\"dword:00000001",
      "\"v\"=dword:1",
      "\"v\"=sz:\"unterminated",
      "\"v\"=sz:\"bad \\q escape\"",
      "\"v\"=sz:\"x\" trailing",
      "\"v\"=hex:0g",
      "\"v\"=hex:00,,01",
      "\"v\"=hex(zz):00",
      "\"v\"=multi:\"a\"\"b\"",
      "\"v\"=string:\"x\"",
      "\"v\"=sz:\"1\"\n\"V\"=sz:\"2\"",
  };
  for (const char* text : damaged) {
    SettingsKey root;
    std::string error;
    EXPECT_FALSE(ParseSettings(std::string("; comment\n\n") + text, root, error)) << text;
    EXPECT_EQ(error.rfind("line ", 0), 0u) << text << " -> " << error;
  }
  SettingsKey root;
  std::string error;
  // Accepted: CRLF endings, "#" comments, a value before any key belonging to the root, "@" as the
  // default value's name, and "[a]" reopening the key "A" made earlier.
  EXPECT_TRUE(ParseSettings("# comment\r\n\"top\"=dword:00000002\r\n[A\\B]\r\n@=sz:\"\"\r\n[a]\r\n", root, error))
      << error;
  SettingsKey marked;
  // A leading byte order mark is skipped.
  EXPECT_TRUE(ParseSettings("\xEF\xBB\xBF[a]\n\"v\"=dword:00000001\n", marked, error)) << error;
  EXPECT_NE(marked.FindSubkey("a"), nullptr);
  ASSERT_NE(root.FindSubkey("a"), nullptr);
  // Subkeys are found regardless of case: "A" and "b" match "a" and "B".
  EXPECT_NE(root.FindSubkey("A")->FindSubkey("b"), nullptr);
  EXPECT_NE(root.FindValue("top"), nullptr);
}

// A file of millions of damaged lines between good ones: the good are kept,
// and the damage is counted, with only its first lines held for the report.
TEST(SettingsText, MillionsOfDamagedLinesAreCountedNotHeld) {
  // 4 Mi damaged "x" lines between good lines; only a few are kept for the report, the rest
  // counted.
  constexpr std::size_t kDamaged = 4u << 20;
  std::string text = "[Kept]\n\"v\"=dword:00000001\n";
  // Reserving about 8 MiB up front avoids repeated reallocation while building the text.
  text.reserve(text.size() + 2 * kDamaged + 40);
  for (std::size_t i = 0; i < kDamaged; ++i) text += "x\n";
  text += "[Kept\\Last]\n";
  SettingsKey root;
  const SettingsDamage damage = ParseSettingsKeepingGood(text, root);
  EXPECT_EQ(damage.lines, kDamaged);
  ASSERT_EQ(damage.first.size(), SettingsDamage::kKeptLines);
  EXPECT_EQ(damage.first[0].line, 3u);
  EXPECT_EQ(damage.first[1].line, 4u);
  // Only the first line is named; the other 4194304 - 1 = 4194303 are counted.
  EXPECT_EQ(DescribeSettingsDamage(damage), "line 3: bad value name; and 4194303 more lines");
  ASSERT_NE(root.FindSubkey("Kept"), nullptr);
  EXPECT_NE(root.FindSubkey("Kept")->FindValue("v"), nullptr);
  EXPECT_NE(root.FindSubkey("Kept")->FindSubkey("Last"), nullptr);
  SettingsKey two;
  // With just two damaged lines, both are named.
  EXPECT_EQ(DescribeSettingsDamage(ParseSettingsKeepingGood("x\n[a]\ny\n", two)),
            "line 1: bad value name; line 3: bad value name");
}

// Names and depths exactly at the limits are read and written back as the same text; one past a
// limit is damage with its own reason.
TEST(SettingsText, KeysAndNamesAtTheLimitsAreReadThoseBeyondAreDamage) {
  std::string escaped_name;  // the longest key name, every byte escaped in the file
  // Each "%5B" decodes to one character, so the limit counts decoded characters, not bytes in the
  // file: 255 escapes pass.
  for (std::size_t i = 0; i < kMaxSettingsKeyName; ++i) escaped_name += "%5B";
  const std::string long_key(kMaxSettingsKeyName, 'n');
  const std::string long_value(kMaxSettingsValueName, 'v');
  const struct {
    std::string text;
    const char* why;  // empty when the text is to be read
  } cases[] = {
      {ChainLine(kMaxSettingsKeyDepth), ""},
      {ChainLine(kMaxSettingsKeyDepth + 1), "a key deeper than 512 levels"},
      {"[a\\" + long_key + "]\n", ""},
      {"[" + escaped_name + "]\n", ""},
      {"[a\\" + long_key + "n\\b]\n", "a key name longer than 255 characters"},
      {"[" + escaped_name + "%5B]\n", "a key name longer than 255 characters"},
      {"[a]\n\"" + long_value + "\"=dword:00000001\n", ""},
      {"\"" + long_value + "v\"=dword:00000001\n", "a value name longer than 16383 characters"},
  };
  for (const auto& c : cases) {
    SettingsKey root;
    std::string error;
    const bool read = ParseSettings(c.text, root, error);
    EXPECT_EQ(read, *c.why == '\0') << c.why << " " << error;
    if (!read) {
      EXPECT_EQ(error, std::string("line 1: ") + c.why);
      continue;
    }
    // What is read is written back as the same text, and reads again.
    const std::string written = SerializeSettings(root);
    EXPECT_NE(written.find(c.text), std::string::npos) << c.text.substr(0, 40);
    SettingsKey again;
    EXPECT_TRUE(ParseSettings(written, again, error)) << error;
  }
}

// Keys are written depth first, each with its whole path. Children come in name order (B before D
// although D was added first), and an empty key still gets its line.
TEST(SettingsText, EveryKeyIsWrittenWithItsWholePathInDepthFirstOrder) {
  SettingsKey root;
  SettingsKey& a = root.AddSubkey("A");
  a.AddSubkey("D");
  SettingsKey& c = a.AddSubkey("B").AddSubkey("C");
  c.SetValue("deep", REG_DWORD, std::string(4, '\0'));
  root.AddSubkey("E").SetValue("", REG_SZ, "e\0"s);
  // SerializeSettings of an empty tree gives the text that comes before any key; cutting it off
  // leaves only the keys and values.
  EXPECT_EQ(SerializeSettings(root).substr(SerializeSettings(SettingsKey()).size()),
            "[A]\n"
            "[A\\B]\n"
            "[A\\B\\C]\n"
            "\"deep\"=dword:00000000\n"
            "[A\\D]\n"
            "[E]\n"
            "@=sz:\"e\"\n");
}

// 100000 values in one key are kept in order and looked up by name. A repeat in any case is damage
// at its own line.
TEST(SettingsText, ManyValuesInOneKeyAreReadInOrderAndChecked) {
  constexpr std::size_t kCount = 100000;
  const std::string text = ManyValuesText(kCount);
  SettingsKey root;
  std::string error;
  ASSERT_TRUE(ParseSettings(text, root, error)) << error;
  const SettingsKey* many = root.FindSubkey("MANY");
  ASSERT_NE(many, nullptr);
  ASSERT_EQ(many->Values().size(), kCount);
  for (std::size_t i = 0; i < kCount; i += 9973) EXPECT_EQ(many->Values()[i].name, "v" + std::to_string(i));
  // FindValue points into the same Values() storage; there is no separate copy.
  EXPECT_EQ(many->FindValue("V77777"), &many->Values()[77777]);
  EXPECT_EQ(SerializeSettings(root).find(text), SerializeSettings(SettingsKey()).size());

  SettingsKey twice;
  EXPECT_FALSE(ParseSettings(text + "\"V4321\"=dword:00000002\n", twice, error));
  EXPECT_EQ(error, "line 100002: value written twice");
}

// Siblings named in reverse order, or in mixed case, come out of parsing sorted by name ignoring
// case.
TEST(SettingsText, KeysNamedInAnyOrderAreReadInNameOrder) {
  // Many siblings in reverse order, as a hand-edited file might hold them.
  constexpr int kCount = 100000;
  std::string text;
  for (int i = kCount - 1; i >= 0; --i) text += Format("[k%06d]\n", i);
  // "[K000007\Child]" and "[b\X]" reopen existing keys regardless of case, adding no new siblings.
  // Only A, B and c are added beside the 100000 keys.
  text += "[K000007\\Child]\n\"v\"=dword:00000001\n[c]\n[B\\y]\n[b\\X]\n[A]\n";
  SettingsKey root;
  std::string error;
  ASSERT_TRUE(ParseSettings(text, root, error)) << error;
  // 100000 "k" keys plus A, B and c.
  ASSERT_EQ(root.Subkeys().size(), kCount + 3u);
  EXPECT_EQ(root.Subkeys()[0]->Name(), "A");
  EXPECT_EQ(root.Subkeys()[1]->Name(), "B");
  EXPECT_EQ(root.Subkeys()[2]->Name(), "c");
  EXPECT_EQ(root.Subkeys()[3]->Name(), "k000000");
  EXPECT_EQ(root.Subkeys().back()->Name(), Format("k%06d", kCount - 1));
  const SettingsKey* b = root.FindSubkey("b");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->Subkeys().size(), 2u);
  // Under B, which keeps its first spelling, X sorts before y.
  EXPECT_EQ(b->Subkeys()[0]->Name(), "X");
  const SettingsKey* child = root.FindSubkey("k000007")->FindSubkey("child");
  ASSERT_NE(child, nullptr);
  EXPECT_NE(child->FindValue("V"), nullptr);

  // A text that stops at damage still leaves a tree in order.
  SettingsKey partial;
  // Parsing stops at "junk", yet the three keys read before it are already in order.
  EXPECT_FALSE(ParseSettings("[z]\n[a]\n[m]\njunk\n", partial, error));
  ASSERT_EQ(partial.Subkeys().size(), 3u);
  EXPECT_EQ(partial.Subkeys()[0]->Name(), "a");
  EXPECT_NE(partial.FindSubkey("Z"), nullptr);
}

// Removing a value leaves the rest in order and findable; Clone yields a tree with the same
// lookups.
TEST(SettingsKeyValues, RemovingAValueKeepsTheOthersFoundAndInOrder) {
  SettingsKey key;
  for (const char* name : {"a", "b", "c", "d"}) key.SetValue(name, REG_SZ, std::string(name) + '\0');
  // Removal ignores case; a second removal finds nothing and returns false.
  EXPECT_TRUE(key.RemoveValue("B"));
  EXPECT_FALSE(key.RemoveValue("b"));
  // "C" updates "c" in place, keeping its place and spelling; the type becomes REG_DWORD.
  key.SetValue("C", REG_DWORD, std::string(4, '\0'));  // changes c in place, keeps its spelling
  key.SetValue("e", REG_SZ, "e\0"s);
  std::vector<std::string> names;
  for (const SettingsValue& value : key.Values()) names.push_back(value.name);
  EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d", "e"}));
  const std::unique_ptr<SettingsKey> copy = key.Clone();
  for (const SettingsKey* k : {&key, copy.get()}) {
    for (const char* name : {"A", "c", "D", "E"}) {
      const SettingsValue* value = k->FindValue(name);
      ASSERT_NE(value, nullptr) << name;
      // Each lookup returns the stored spelling, which matches the asked name only ignoring case.
      EXPECT_TRUE(SameSettingsName(value->name, name));
    }
    EXPECT_EQ(k->FindValue("c")->type, DWORD{REG_DWORD});
    EXPECT_EQ(k->FindValue("b"), nullptr);
  }
}

}  // namespace
