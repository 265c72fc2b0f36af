// The border space a frame gives an object working in its view: what is
// there, whether a request fits, and the view inset by what was set.
#include <string>

#include "AfxFixture.h"
#include "platform/afx/FrameWnd.h"

namespace afx::test {
namespace {

// Each test gets a visible 600x400 frame with a child window as its first pane, laid out once so
// that client holds the frame's client rectangle.
class FrameBorderSpaceTest : public AfxFixture {
 protected:
  void SetUp() override {
    AfxFixture::SetUp();
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Borders", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400}));
    pane = new CWnd;
    ASSERT_TRUE(pane->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, frame, AFX_IDW_PANE_FIRST));
    frame->RecalcLayout();
    frame->GetClientRect(&client);
  }
  void TearDown() override {
    if (frame && frame->m_hWnd) frame->DestroyWindow();
    delete pane;
    AfxFixture::TearDown();
  }
  RECT PaneRect() const {
    RECT rect;
    pane->GetWindowRect(&rect);
    // The pane's screen rectangle is mapped into the frame's client coordinates so it compares
    // directly with client.
    frame->ScreenToClient(&rect);
    return rect;
  }

  CFrameWnd* frame = nullptr;
  CWnd* pane = nullptr;
  RECT client{};
};

// borderGet gives the whole client area. A request fits when left plus right stays within the
// width and top plus bottom within the height, with no side negative: width/2 plus width - width/2
// is exactly the width, and one more is too wide.
TEST_F(FrameBorderSpaceTest, ARequestFitsInTheViewsAreaAndWhatIsSetInsetsTheView) {
  RECT area{};
  EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderGet, &area));
  EXPECT_EQ(area, client);
  const LONG width = client.right - client.left, height = client.bottom - client.top;
  struct Case {
    const char* what;
    RECT border;
    BOOL fits;
  };
  const Case cases[] = {
      {"none", {0, 0, 0, 0}, TRUE},
      {"a toolbar's worth on top", {0, 28, 0, 0}, TRUE},
      {"the whole width", {width / 2, 0, width - width / 2, 0}, TRUE},
      {"wider than the view", {width / 2, 0, width - width / 2 + 1, 0}, FALSE},
      {"taller than the view", {0, height, 0, 1}, FALSE},
      {"a negative width", {-1, 0, 0, 0}, FALSE},
  };
  for (const Case& c : cases) {
    RECT border = c.border;
    EXPECT_EQ(frame->NegotiateBorderSpace(CFrameWnd::borderRequest, &border), c.fits) << c.what;
  }
  EXPECT_FALSE(frame->NegotiateBorderSpace(CFrameWnd::borderRequest, nullptr));

  RECT border{10, 20, 30, 40};
  EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, &border));
  // borderSet only marks the layout as due. The pane moves at the next RecalcLayout, inset by 10,
  // 20, 30 and 40 on the left, top, right and bottom.
  EXPECT_TRUE(frame->m_nIdleFlags & idleLayout);
  frame->RecalcLayout();
  EXPECT_EQ(PaneRect(), (RECT{client.left + 10, client.top + 20, client.right - 30, client.bottom - 40}));
  // Nothing set: the view has the whole area again.
  EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, nullptr));
  frame->RecalcLayout();
  EXPECT_EQ(PaneRect(), client);
  // An operation code of 0 is refused.
  EXPECT_FALSE(frame->NegotiateBorderSpace(0, &border));
}

}  // namespace
}  // namespace afx::test
