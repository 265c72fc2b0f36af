// The frame's plug-in sees the frame's messages first, only while it is
// plugged in: a handler answers with the result it sets (once), or the one
// it returns; the frame's default processing is reached only when the
// handler allows it; messages it passes, and every message once it is
// unplugged, are the frame's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docking/QVTFramePlugIn.h"
#include "docking/QVTFrameWnd.h"
#include "platform/afx/MessageMap.h"
#include "tests/platform/afx/AfxFixture.h"

namespace docking::test {

using namespace ui;

namespace {

constexpr UINT kSetsResult = WM_USER + 700;  // the handler sets 42 and returns 7
constexpr UINT kAnswers = WM_USER + 701;     // the handler returns 7
constexpr UINT kPasses = WM_USER + 702;      // the plug-in lets it go; the frame answers 99

}  // namespace

class ProbePlugIn : public QVTFramePlugIn {
  DECLARE_DYNCREATE(ProbePlugIn)
 public:
  BOOL allow_default = FALSE;
  std::vector<UINT> seen;
  BOOL OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    switch (message) {
      case kSetsResult:
        seen.push_back(message);
        SetResult(42);
        *result = 7;
        return TRUE;
      case kAnswers:
        seen.push_back(message);
        *result = 7;
        return TRUE;
      case kPasses: seen.push_back(message); return FALSE;
      case WM_GETTEXTLENGTH:
        // The frame's own answer, when it may be had, plus a mark.
        seen.push_back(message);
        if (allow_default) AllowDefault();
        *result = DefWindowProc(message, wParam, lParam) + 1000;
        return TRUE;
    }
    return FALSE;
  }
};
IMPLEMENT_DYNCREATE(ProbePlugIn, QVTFramePlugIn)

class PlugInFrame : public QVTFrameWnd {
 public:
  void UseProbe() { m_pMenuPlugIn = CreatePlugIn("ProbePlugIn"); }
  ProbePlugIn* Probe() const { return dynamic_cast<ProbePlugIn*>(GetMenuPlugIn()); }
  LRESULT OnPasses(WPARAM, LPARAM) { return 99; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PlugInFrame, QVTFrameWnd)
  ON_MESSAGE(kPasses, OnPasses)
END_MESSAGE_MAP()

class QVTFramePlugInTest : public afx::test::AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    frame = new PlugInFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Plugged", WS_OVERLAPPEDWINDOW, RECT{50, 50, 450, 350}));
    frame_hwnd = frame->m_hWnd;
    frame->UseProbe();
    ASSERT_NE(frame->Probe(), nullptr);
  }
  void TearDown() override {
    if (IsWindow(frame_hwnd)) DestroyWindow(frame_hwnd);
    AfxFixture::TearDown();
  }
  PlugInFrame* frame = nullptr;
  HWND frame_hwnd = nullptr;
};

TEST_F(QVTFramePlugInTest, ThePlugInAnswersTheFramesMessagesOnlyWhilePluggedIn) {
  ProbePlugIn& probe = *frame->Probe();
  EXPECT_TRUE(probe.IsPlugged());
  EXPECT_EQ(probe.GetPluggedWindow(), frame_hwnd);
  const LRESULT title = static_cast<LRESULT>(std::string("Plugged").size());
  const struct {
    const char* what;
    bool plugged;
    UINT message;
    BOOL allow_default;
    LRESULT answer;
    bool seen;
  } cases[] = {
      {"a set result wins over the returned one", true, kSetsResult, FALSE, 42, true},
      {"the set result is used once", true, kAnswers, FALSE, 7, true},
      {"a message the plug-in passes is the frame's", true, kPasses, FALSE, 99, true},
      {"the default processing when allowed", true, WM_GETTEXTLENGTH, TRUE, title + 1000, true},
      {"no default processing unless allowed", true, WM_GETTEXTLENGTH, FALSE, 1000, true},
      {"unplugged, the frame answers alone", false, kSetsResult, FALSE, 0, false},
      {"unplugged, the frame's handlers answer", false, kPasses, FALSE, 99, false},
      {"unplugged, the frame's text length", false, WM_GETTEXTLENGTH, TRUE, title, false},
      {"plugged in again", true, kSetsResult, FALSE, 42, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.plugged && !probe.IsPlugged()) probe.PlugInTo(frame);
    if (!c.plugged && probe.IsPlugged()) {
      EXPECT_EQ(probe.UnPlug(), nullptr);
      EXPECT_EQ(probe.GetPluggedWindow(), nullptr);
    }
    probe.seen.clear();
    probe.allow_default = c.allow_default;
    EXPECT_EQ(SendMessage(frame_hwnd, c.message, 0, 0), c.answer);
    EXPECT_EQ(probe.seen, c.seen ? std::vector<UINT>{c.message} : std::vector<UINT>{});
    EXPECT_EQ(probe.IsPlugged() != FALSE, c.plugged);
  }
  // Plugging into no window changes nothing.
  probe.PlugInTo(nullptr);
  EXPECT_TRUE(probe.IsPlugged());
  EXPECT_EQ(probe.GetPluggedWindow(), frame_hwnd);
}

}  // namespace docking::test
