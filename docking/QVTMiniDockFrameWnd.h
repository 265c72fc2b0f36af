// QVTMiniDockFrameWnd: the floating frame of the framework's bars; it holds
// the framework's own floating dock bar. Its system menu offers only what a
// floating frame does (move, and hide in place of close), and a press on a
// bar inside it brings it to the top of the other floating frames.
#pragma once

#include "platform/afx/MiniDockFrameWnd.h"

namespace docking {

class QVTMiniDockFrameWnd : public afx::CMiniDockFrameWnd {
  DECLARE_DYNCREATE(QVTMiniDockFrameWnd)
 public:
  QVTMiniDockFrameWnd() = default;

  // The string that names the system menu's close item: closing a floating
  // frame hides its bars.
  static constexpr ui::UINT kHideString = 61457;

  ui::BOOL Create(afx::CWnd* parent, ui::DWORD bar_style) override;

 protected:
  afx::CDockBar* NewFloatingDockBar() override;
  // Toolbars wrap their buttons to the width or height they are given;
  // other bars of a thin frame keep their own size.
  ui::BOOL IsSizedBySides() const override;
  // Without sizing, minimising, maximising or restoring; the close item
  // named by kHideString when it loads.
  void TrimSystemMenu();
  ui::LRESULT OnParentNotify(ui::WPARAM wParam, ui::LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};

}  // namespace docking
