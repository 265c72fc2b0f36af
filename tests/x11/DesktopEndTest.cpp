// The desktop program told to end from outside: SIGTERM, or its connection
// to the display cut by the server, closes the main window as a user's
// close does, so the settings and the layout are written; and a damaged
// settings file is told of once, in a box over the main window, with every
// setting that could be read kept.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/X11Session.h"

namespace {

namespace fs = std::filesystem;

// The desktop program in its own configuration folder; the shell tells
// its process id first.
class Desktop {
 public:
  explicit Desktop(const testsupport::TempFolder& folder)
      : program_({"env", "-C", folder.path(), "XDG_CONFIG_HOME=" + folder.path(), "sh", "-c",
                  "echo $$; exec \"$0\"", BRIVEN_DESKTOP_PROGRAM}) {
    x11test::PumpUntil([&] {
      program_.Finished();
      return program_.Output().find('\n') != std::string::npos;
    });
    pid_ = std::atoi(program_.Output().c_str());
  }
  pid_t Pid() const { return pid_; }
  // The main window, and with it any box over it: the windows titled as
  // the program is, once `count` of them are on the screen.
  std::vector<std::string> Windows(std::size_t count) {
    std::vector<std::string> windows;
    for (int attempt = 0; attempt < 100 && windows.size() < count; ++attempt) {
      // xdotool fails while none is found.
      const std::string found =
          x11test::RunHelper({"sh", "-c", "xdotool search --onlyvisible --name '^Briven$' || true"});
      windows.clear();
      for (std::size_t at = 0; at < found.size();) {
        const std::size_t end = found.find('\n', at);
        windows.push_back(found.substr(at, end - at));
        at = end == std::string::npos ? found.size() : end + 1;
      }
      if (windows.size() < count) x11test::PumpUntil([] { return false; }, 200);
    }
    return windows;
  }
  // Waits for the end; the exit status, -1 when it did not end in time.
  int Ended() {
    if (!x11test::PumpUntil([&] { return program_.Finished(); }, 30000)) return -1;
    return program_.ExitCode();
  }

 private:
  x11test::ChildProcess program_;
  pid_t pid_ = 0;
};

std::string UserSettings(const testsupport::TempFolder& folder) {
  return testsupport::ReadFile(folder.path() + "/briven/current-user.settings");
}

// What a close of the main window writes: the window's place and the bars.
void ExpectClosedAsByTheUser(const std::string& settings) {
  EXPECT_NE(settings.find("[Software\\Harwendel\\Briven\\Window Position]"), std::string::npos) << settings;
  EXPECT_NE(settings.find("[Software\\Harwendel\\Briven\\Control Bars-Summary]"), std::string::npos) << settings;
}

TEST(OnDisplay, SigTermClosesTheDesktopAsItsUserWouldAndEndsWith143) {
  X11_REQUIRE_HOST();
  testsupport::TempFolder folder;
  Desktop desktop(folder);
  ASSERT_GT(desktop.Pid(), 0);
  ASSERT_EQ(desktop.Windows(1).size(), 1u);
  ASSERT_EQ(::kill(desktop.Pid(), SIGTERM), 0);
  EXPECT_EQ(desktop.Ended(), 143);
  ExpectClosedAsByTheUser(UserSettings(folder));
}

TEST(OnDisplay, ALostDisplayConnectionStillWritesTheSettings) {
  X11_REQUIRE_HOST();
  testsupport::TempFolder folder;
  Desktop desktop(folder);
  const std::vector<std::string> windows = desktop.Windows(1);
  ASSERT_EQ(windows.size(), 1u);
  // The server closes the program's connection, as when the X session ends.
  x11test::RunHelper({"xkill", "-id", windows[0]});
  EXPECT_EQ(desktop.Ended(), 1);
  ExpectClosedAsByTheUser(UserSettings(folder));
}

TEST(OnDisplay, ADamagedSettingsFileIsToldOnceOverTheMainWindowAndItsGoodSettingsKept) {
  X11_REQUIRE_HOST();
  testsupport::TempFolder folder;
  const std::string damaged =
      "[Software\\Harwendel\\Briven\\Settings]\n"
      "\"Overwrite Prompt\"=dword:00000000\n"
      "this line is not a setting\n";
  fs::create_directories(folder.path() + "/briven");
  testsupport::WriteFile(folder.path() + "/briven/current-user.settings", damaged);
  Desktop desktop(folder);
  // The main window and the box over it, both titled as the program.
  const std::size_t shown = desktop.Windows(2).size();
  x11test::RunHelper({"import", "-window", "root", x11test::ScreenshotFolder() + "/damaged-settings-notice.png"});
  ASSERT_EQ(shown, 2u);
  x11test::RunHelper({"xdotool", "key", "--clearmodifiers", "Return"});
  EXPECT_EQ(desktop.Windows(1).size(), 1u);
  ASSERT_EQ(::kill(desktop.Pid(), SIGTERM), 0);
  EXPECT_EQ(desktop.Ended(), 143);

  const std::string settings = UserSettings(folder);
  EXPECT_NE(settings.find("\"Overwrite Prompt\"=dword:00000000"), std::string::npos) << settings;
  ExpectClosedAsByTheUser(settings);
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(folder.path() + "/briven"))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos) copies.push_back(entry.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(testsupport::ReadFile(copies[0]), damaged);
}

}  // namespace
