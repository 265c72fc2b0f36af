// Keys saved to and loaded from files of the store's format, a key's
// security as its root file's owner and mode, and change notification on
// a key through the store's file.
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fsutil/QVTRegistry.h"
#include "platform/sys/Event.h"
#include "platform/sys/SettingsStore.h"
#include "platform/sys/SettingsStoreApi.h"
#include "platform/sys/SettingsStoreText.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace sys;

// Points XDG_CONFIG_HOME at a fresh folder so that the per-user store file is written there. Then
// builds a Settings key with two values and a Lists subkey below it, and connects registry_
// without opening a key.
class QVTRegistryHiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    // A separate object builds the keys, so registry_ starts connected with no key of its own
    // open.
    QVTRegistry maker;
    ASSERT_TRUE(maker.Connect(HKEY_CURRENT_USER));
    ASSERT_TRUE(maker.Create("Software\\Harwendel\\Briven\\Settings"));
    ASSERT_TRUE(maker.SetStringValue("Delimiter", ";"));
    ASSERT_TRUE(maker.SetDWordValue("Overwrite Prompt", 0));
    ASSERT_TRUE(maker.Create("Software\\Harwendel\\Briven\\Settings\\Lists"));
    ASSERT_TRUE(maker.SetStringValue("Log Filter", "*.raw"));
    ASSERT_TRUE(registry_.Connect(HKEY_CURRENT_USER));
  }
  void TearDown() override { registry_.Close(); }

  // The key's subtree as text, to compare.
  static std::string Subtree(const char* path) {
    QVTRegistry reader;
    // Returns a marker instead of failing, so a missing key can be compared like any other text.
    if (!reader.Connect(HKEY_CURRENT_USER) || !reader.Open(path, KEY_READ)) return "<missing>";
    std::unique_ptr<SettingsKey> copy;
    // Copies the whole subtree below the opened key and serializes it, so two calls give equal
    // text only for equal subtrees.
    if (SettingsStore::Default().CopySubtree(reader.GetCurrentKey(), copy) != ERROR_SUCCESS) return "<unreadable>";
    return SerializeSettings(*copy);
  }
  std::string File(const char* name) const { return files_.path() + "/" + name; }
  // The file that the store writes for the current user, below the config folder set in SetUp.
  std::string UserFile() const { return config_.path() + "/briven/current-user.settings"; }

  testsupport::TempFolder config_;
  testsupport::TempFolder files_;
  QVTRegistry registry_;
};

TEST_F(QVTRegistryHiveTest, ASavedKeyIsRestoredWholeAndAFileIsNeverOverwritten) {
  ASSERT_TRUE(registry_.Open("Software\\Harwendel\\Briven\\Settings"));
  const std::string saved = Subtree("Software\\Harwendel\\Briven\\Settings");
  ASSERT_TRUE(registry_.SaveKey(File("settings.key").c_str(), nullptr)) << registry_.GetLastResult();
  // The file is of the store's own format, the key's subtree from the key down.
  SettingsKey read;
  std::string why;
  ASSERT_TRUE(ParseSettings(testsupport::ReadFile(File("settings.key")), read, why)) << why;
  EXPECT_EQ(SerializeSettings(read), saved);
  // Lists is in the file, so the save took the subkeys below the opened key and not only its
  // values.
  ASSERT_NE(read.FindSubkey("Lists"), nullptr);

  // Changed, then restored: the key is as it was saved.
  ASSERT_TRUE(registry_.SetStringValue("Delimiter", ","));
  // A changed value, a deleted value and a new subkey: the restore must undo all three.
  ASSERT_TRUE(registry_.DeleteValue("Overwrite Prompt"));
  ASSERT_TRUE(registry_.Create("Software\\Harwendel\\Briven\\Settings\\New"));
  // Settings is opened again before the restore so that the restore goes onto it and not onto the
  // key just created.
  ASSERT_TRUE(registry_.Open("Software\\Harwendel\\Briven\\Settings"));
  ASSERT_TRUE(registry_.RestoreKey(File("settings.key").c_str(), 0)) << registry_.GetLastResult();
  EXPECT_EQ(Subtree("Software\\Harwendel\\Briven\\Settings"), saved);

  const struct {
    const char* what;
    std::string file;
    std::string bytes;  // written first when not empty
    LONG result;
  } refused[] = {
      {"saved over an existing file", File("settings.key"), "", ERROR_ALREADY_EXISTS},
      {"restored from a damaged file", File("damaged.key"), "[Lists]\njunk\n", ERROR_REGISTRY_CORRUPT},
      {"restored from no file", File("missing.key"), "", ERROR_FILE_NOT_FOUND},
  };
  // Read before the refused calls, so the saved file can be shown unchanged afterwards.
  const std::string before = testsupport::ReadFile(File("settings.key"));
  for (const auto& c : refused) {
    if (!c.bytes.empty()) testsupport::WriteFile(c.file, c.bytes);
    // Only the save case expects ERROR_ALREADY_EXISTS, so the expected result chooses which call
    // to make.
    const bool saving = c.result == ERROR_ALREADY_EXISTS;
    EXPECT_FALSE(saving ? registry_.SaveKey(c.file.c_str(), nullptr) : registry_.RestoreKey(c.file.c_str(), 0))
        << c.what;
    EXPECT_EQ(registry_.GetLastResult(), c.result) << c.what;
    // Every refusal leaves the key exactly as it was saved.
    EXPECT_EQ(Subtree("Software\\Harwendel\\Briven\\Settings"), saved) << c.what;
  }
  EXPECT_EQ(testsupport::ReadFile(File("settings.key")), before);
  // No name containing .tmp- is left in the folder, so the refused writes left no scratch file.
  for (const auto& entry : std::filesystem::directory_iterator(files_.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(QVTRegistryHiveTest, ALoadedKeyGoesBackToItsFileWhenUnloaded) {
  // The file holds a string value and an Inner subkey with one dword, in the store's text format.
  testsupport::WriteFile(File("hive.key"), "\"Name\"=sz:\"first\"\n[Inner]\n\"n\"=dword:00000001\n");
  ASSERT_TRUE(registry_.LoadKey("Loaded", File("hive.key").c_str())) << registry_.GetLastResult();
  // Loading under a name that is already loaded is refused.
  EXPECT_FALSE(registry_.LoadKey("Loaded", File("hive.key").c_str()));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_ALREADY_EXISTS);
  {
    // Scoped so that this connection is closed again before the unloads below.
    QVTRegistry loaded;
    ASSERT_TRUE(loaded.Connect(HKEY_CURRENT_USER));
    ASSERT_TRUE(loaded.Open("Loaded"));
    std::string name;
    EXPECT_TRUE(loaded.GetStringValue("Name", name));
    EXPECT_EQ(name, "first");
    ASSERT_TRUE(loaded.SetStringValue("Name", "changed"));
  }
  // A key that was not loaded is the user's own: it stays.
  EXPECT_FALSE(registry_.UnLoadKey("Software"));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_INVALID_PARAMETER);
  EXPECT_NE(Subtree("Software\\Harwendel\\Briven\\Settings"), "<missing>");

  // The unload writes the key back to its file and removes it from the store: afterwards the file
  // has the changed value and still has the subkey.
  ASSERT_TRUE(registry_.UnLoadKey("Loaded")) << registry_.GetLastResult();
  EXPECT_EQ(Subtree("Loaded"), "<missing>");
  const std::string file = testsupport::ReadFile(File("hive.key"));
  EXPECT_NE(file.find("\"Name\"=sz:\"changed\""), std::string::npos) << file;
  EXPECT_NE(file.find("[Inner]"), std::string::npos) << file;
  // A second unload of the same name fails, since the key is gone.
  EXPECT_FALSE(registry_.UnLoadKey("Loaded"));
}

TEST_F(QVTRegistryHiveTest, ReplaceKeyKeepsTheOldKeyInAFileOfItsOwn) {
  ASSERT_TRUE(registry_.Open("Software\\Harwendel\\Briven"));
  const std::string old_subtree = Subtree("Software\\Harwendel\\Briven\\Settings");
  testsupport::WriteFile(File("new.key"), "\"Delimiter\"=sz:\"|\"\n");
  testsupport::WriteFile(File("taken.key"), "someone's file");
  // The old key would be written to taken.key, which exists, so the replace is refused and both
  // the key and that file stay as they were.
  EXPECT_FALSE(registry_.ReplaceKey("Settings", File("new.key").c_str(), File("taken.key").c_str()));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(Subtree("Software\\Harwendel\\Briven\\Settings"), old_subtree);
  EXPECT_EQ(testsupport::ReadFile(File("taken.key")), "someone's file");

  // old.key is free, so the old subtree is written there and Settings takes the content of
  // new.key.
  ASSERT_TRUE(registry_.ReplaceKey("Settings", File("new.key").c_str(), File("old.key").c_str()))
      << registry_.GetLastResult();
  SettingsKey old_key;
  std::string why;
  ASSERT_TRUE(ParseSettings(testsupport::ReadFile(File("old.key")), old_key, why)) << why;
  EXPECT_EQ(SerializeSettings(old_key), old_subtree);
  // The key's text is that of an empty key plus the single value from new.key, so Lists and the
  // old values are gone.
  EXPECT_EQ(Subtree("Software\\Harwendel\\Briven\\Settings"),
            SerializeSettings(SettingsKey()) + "\"Delimiter\"=sz:\"|\"\n");
}

TEST_F(QVTRegistryHiveTest, SecurityIsTheRootFilesOwnerAndModeAndOutlivesWrites) {
  ASSERT_TRUE(registry_.Open("Software\\Harwendel\\Briven\\Settings"));
  QVTKeySecurity security;
  DWORD size = 0;
  // With size 0 the call fails with ERROR_INSUFFICIENT_BUFFER and sets size to what it needs, the
  // size of QVTKeySecurity.
  EXPECT_FALSE(registry_.GetSecurity(DACL_SECURITY_INFORMATION, &security, &size));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(size, sizeof security);
  const DWORD all = OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION;
  // size now holds the needed amount, so owner, group and mode are all read.
  ASSERT_TRUE(registry_.GetSecurity(all, &security, &size));
  EXPECT_EQ(security.owner, ::getuid());
  EXPECT_EQ(security.mode, 0600u);  // settings are private to the user

  security.mode = 0640;
  ASSERT_TRUE(registry_.SetSecurity(DACL_SECURITY_INFORMATION, &security)) << registry_.GetLastResult();
  ASSERT_TRUE(registry_.SetStringValue("Delimiter", "\t"));  // a write replaces the file
  struct stat st {};
  ASSERT_EQ(::stat(UserFile().c_str(), &st), 0);
  // The mode set through SetSecurity is still on the rewritten file.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A mode that would keep the program from its own settings is refused.
  security.mode = 0400;
  // 0400 drops the owner's write bit, so it is refused and the file keeps 0640.
  EXPECT_FALSE(registry_.SetSecurity(DACL_SECURITY_INFORMATION, &security));
  EXPECT_EQ(registry_.GetLastResult(), ERROR_INVALID_PARAMETER);
  ASSERT_EQ(::stat(UserFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(QVTRegistryHiveTest, NotifyChangeWakesTheWaiterOnlyForWhatItsFilterWatches) {
  const struct {
    const char* what;
    DWORD filter;
    bool subtree;
    const char* key;    // written below Software\Harwendel\Briven
    const char* value;  // set there; null: the key only is created
    bool woken;
  } cases[] = {
      {"a value of the key", REG_NOTIFY_CHANGE_LAST_SET, false, "Settings", "Delimiter", true},
      {"a new subkey, values watched", REG_NOTIFY_CHANGE_LAST_SET, false, "Settings\\Fresh", nullptr, false},
      {"a new subkey, names watched", REG_NOTIFY_CHANGE_NAME, false, "Settings\\Fresh", nullptr, true},
      {"a value below, key alone", REG_NOTIFY_CHANGE_LAST_SET, false, "Settings\\Lists", "Log Filter", false},
      {"a value below, subtree", REG_NOTIFY_CHANGE_LAST_SET, true, "Settings\\Lists", "Log Filter", true},
      {"another key of the same file", REG_NOTIFY_CHANGE_LAST_SET | REG_NOTIFY_CHANGE_NAME, true, "Window", "Rect",
       false},
  };
  // round makes each written value or new key name differ from the one before, so every case makes
  // a real change. The last case writes a key outside Settings, which must not wake a watch even
  // on the whole subtree.
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QVTRegistry watched;
    ASSERT_TRUE(watched.Connect(HKEY_CURRENT_USER));
    ASSERT_TRUE(watched.Open("Software\\Harwendel\\Briven\\Settings"));
    CEvent woken(false, true);
    ASSERT_TRUE(watched.NotifyChange(&woken, c.filter, c.subtree, true)) << watched.GetLastResult();
    QVTRegistry writer;
    ASSERT_TRUE(writer.Connect(HKEY_CURRENT_USER));
    // A new key each round, or a new text for the value.
    const std::string path = std::string("Software\\Harwendel\\Briven\\") + c.key;
    ++round;
    if (c.value) {
      ASSERT_TRUE(writer.Create(path.c_str()));
      ASSERT_TRUE(writer.SetStringValue(c.value, "v" + std::to_string(round)));
    } else {
      ASSERT_TRUE(writer.Create((path + std::to_string(round)).c_str()));
    }
    // A case that should wake waits up to 10 s; one that should not waits 500 ms, long enough to
    // catch a wrong wake without slowing every case.
    EXPECT_EQ(woken.Lock(c.woken ? 10000 : 500), c.woken);
    // Closing the key wakes a waiter too, and ends its watch.
    watched.Close();
    // The wait must succeed even when the change itself did not signal, because closing the
    // watched key signals the event.
    EXPECT_TRUE(woken.Lock(10000));
  }
}

TEST_F(QVTRegistryHiveTest, AnEventDestroyedBeforeItsKeyClosesIsNeverTouched) {
  // A caller may give up a wait by destroying its event before closing the
  // key; the watch ends with the key and must not signal freed memory.
  QVTRegistry abandoned;
  ASSERT_TRUE(abandoned.Connect(HKEY_CURRENT_USER));
  ASSERT_TRUE(abandoned.Open("Software\\Harwendel\\Briven\\Settings"));
  // On the heap so the event can be freed while the watch on abandoned is still open.
  auto gone = std::make_unique<CEvent>(false, true);
  ASSERT_TRUE(abandoned.NotifyChange(gone.get(), REG_NOTIFY_CHANGE_LAST_SET, false, true));
  gone.reset();
  // A second watch on the same key, closed after the first: once its waiter
  // is woken, the first watcher has seen its key closed too.
  QVTRegistry kept;
  ASSERT_TRUE(kept.Connect(HKEY_CURRENT_USER));
  ASSERT_TRUE(kept.Open("Software\\Harwendel\\Briven\\Settings"));
  CEvent woken(false, true);
  ASSERT_TRUE(kept.NotifyChange(&woken, REG_NOTIFY_CHANGE_LAST_SET, false, true));
  // abandoned is closed before the write, so its watch has ended by the time the write wakes kept.
  abandoned.Close();
  QVTRegistry writer;
  ASSERT_TRUE(writer.Connect(HKEY_CURRENT_USER));
  ASSERT_TRUE(writer.Open("Software\\Harwendel\\Briven\\Settings"));
  ASSERT_TRUE(writer.SetStringValue("Delimiter", "after"));
  // A wake within 10 s shows that the store kept working after the watch whose event was freed
  // ended.
  EXPECT_TRUE(woken.Lock(10000));
  kept.Close();
}

TEST_F(QVTRegistryHiveTest, CallsWithoutWhatTheyNeedAreRefused) {
  ASSERT_TRUE(registry_.Open("Software"));
  CEvent event;
  const struct {
    const char* what;
    std::function<bool()> call;
    LONG expected;
  } cases[] = {
      {"no file to save to", [&] { return registry_.SaveKey(nullptr, nullptr); }, ERROR_INVALID_PARAMETER},
      {"no filter", [&] { return registry_.NotifyChange(&event, 0, false, true); }, ERROR_INVALID_PARAMETER},
      {"an unknown filter bit", [&] { return registry_.NotifyChange(&event, 0x10, false, true); },
       ERROR_INVALID_PARAMETER},
      {"no event to wake", [&] { return registry_.NotifyChange(nullptr, REG_NOTIFY_CHANGE_NAME, false, true); },
       ERROR_INVALID_PARAMETER},
      {"a restore meant to vanish at the next start", [&] { return registry_.RestoreKey(File("x").c_str(), 1); },
       ERROR_NOT_SUPPORTED},
      {"a load without a key name", [&] { return registry_.LoadKey("\\", File("x").c_str()); },
       ERROR_INVALID_PARAMETER},
      {"a replacement from no file", [&] { return registry_.ReplaceKey("Harwendel", File("x").c_str(), File("y").c_str()); },
       ERROR_FILE_NOT_FOUND},
      {"security without a buffer", [&] { return registry_.GetSecurity(DACL_SECURITY_INFORMATION, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(c.call()) << c.what;
    // Each call must fail and also leave the listed result.
    EXPECT_EQ(registry_.GetLastResult(), c.expected) << c.what;
  }
  // The failed replace must not create the file meant to receive the old key.
  EXPECT_FALSE(std::filesystem::exists(File("y")));
}

}  // namespace
