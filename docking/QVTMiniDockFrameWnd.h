// QVTMiniDockFrameWnd: the floating frame of the framework's bars; it holds
// the framework's own floating dock bar.
#pragma once

#include "platform/afx/MiniDockFrameWnd.h"

namespace docking {

class QVTMiniDockFrameWnd : public afx::CMiniDockFrameWnd {
  DECLARE_DYNCREATE(QVTMiniDockFrameWnd)
 public:
  QVTMiniDockFrameWnd() = default;

 protected:
  afx::CDockBar* NewFloatingDockBar() override;
  // Toolbars wrap their buttons to the width or height they are given;
  // other bars of a thin frame keep their own size.
  ui::BOOL IsSizedBySides() const override;
};

}  // namespace docking
