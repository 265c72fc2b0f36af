// The display's frame for one of our top-level windows offers only what
// the window has: a fixed-size window gets no resizing border and no
// maximise button from the window manager.
#include <gtest/gtest.h>

#include "platform/ui/WindowStyles.h"
#include "platform/wxhost/HostWindow.h"
// GTK's headers define TRUE and FALSE as macros: they come after ours.
#include <wx/frame.h>

namespace {

struct StyleCase {
  const char* what;
  ui::DWORD style;
  bool resizable;
  bool maximisable;
  bool minimisable;
};

TEST(HostFrameStyle, TheWindowManagersButtonsAndBorderFollowTheWindowsStyle) {
  const StyleCase cases[] = {
      {"an overlapped window", ui::WS_OVERLAPPEDWINDOW, true, true, true},
      {"fixed size, no maximise box", ui::WS_OVERLAPPEDWINDOW & ~(ui::WS_THICKFRAME | ui::WS_MAXIMIZEBOX), false,
       false, true},
      {"a dialog's caption and close box", ui::WS_CAPTION | ui::WS_SYSMENU, false, false, false},
      {"resizable, no maximise box", ui::WS_OVERLAPPEDWINDOW & ~ui::WS_MAXIMIZEBOX, true, false, true},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.what);
    const long style = wxhost::HostWindow::FrameStyle(c.style, true, false);
    EXPECT_EQ((style & wxRESIZE_BORDER) != 0, c.resizable);
    EXPECT_EQ((style & wxMAXIMIZE_BOX) != 0, c.maximisable);
    EXPECT_EQ((style & wxMINIMIZE_BOX) != 0, c.minimisable);
    EXPECT_NE(style & wxCAPTION, 0);
  }
  // Undecorated windows (tool windows, popups) draw their own frame.
  const long tool = wxhost::HostWindow::FrameStyle(ui::WS_OVERLAPPEDWINDOW, false, true);
  EXPECT_EQ(tool & (wxCAPTION | wxRESIZE_BORDER | wxMAXIMIZE_BOX), 0);
  EXPECT_NE(tool & wxFRAME_FLOAT_ON_PARENT, 0);
}

}  // namespace
