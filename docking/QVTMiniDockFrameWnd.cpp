#include "docking/QVTMiniDockFrameWnd.h"

#include "docking/QVTCustomToolBar.h"
#include "docking/QVTDockBar.h"
#include "docking/QVTToolBar.h"

namespace docking {

using namespace ui;
using namespace afx;

IMPLEMENT_DYNCREATE(QVTMiniDockFrameWnd, CMiniDockFrameWnd)

afx::CDockBar* QVTMiniDockFrameWnd::NewFloatingDockBar() { return new QVTDockBar(TRUE); }

ui::BOOL QVTMiniDockFrameWnd::IsSizedBySides() const {
  const afx::CControlBar* bar = m_pDockBar ? m_pDockBar->GetFirstDockedBar() : nullptr;
  return dynamic_cast<const QVTCustomToolBar*>(bar) != nullptr || dynamic_cast<const QVTToolBar*>(bar) != nullptr;
}

}  // namespace docking
