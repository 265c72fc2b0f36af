#include "docking/QVTDockContext.h"

#include <cstdlib>

#include "docking/QVTControlBar.h"
#include "docking/QVTDockBar.h"
#include "docking/QVTFloatPosition.h"
#include "platform/afx/FrameWnd.h"
#include "platform/ui/Resources.h"

namespace docking {

using namespace ui;
using namespace afx;

namespace {

constexpr ui::UINT kPreventDockingPrompt = 20535;

}  // namespace

bool QVTDockContext::MovedPastThreshold() const {
  return std::abs(m_ptLast.x - m_ptStart.x) + std::abs(m_ptLast.y - m_ptStart.y) > kDragThreshold;
}

void QVTDockContext::StartDrag(ui::POINT point) {
  if (ui::GetCapture()) return;
  m_nDropIndex = -1;
  if (afx::CFrameWnd* site = m_pBar->m_pDockSite) {
    std::string prompt;
    if (!ui::LoadStringResource(kPreventDockingPrompt, prompt) || prompt.empty())
      prompt = "Press the Ctrl key to prevent docking.";
    site->SendMessage(afx::WM_SETMESSAGESTRING, 0, reinterpret_cast<ui::LPARAM>(prompt.c_str()));
  }
  CDockContext::StartDrag(point);
}

void QVTDockContext::GetOutline(ui::RECT& rect, ui::SIZE& size, ui::BOOL& dither) {
  // Until the mouse has really moved the outline stays where the bar is.
  const ui::DWORD over = m_dwOverDockStyle;
  if (!MovedPastThreshold() && m_pBar->IsFloating()) m_dwOverDockStyle = 0;
  CDockContext::GetOutline(rect, size, dither);
  m_nDropIndex = -1;
  if (m_dwOverDockStyle != 0) {
    if (const auto* dock_bar = dynamic_cast<const QVTDockBar*>(GetDockBar(m_dwOverDockStyle))) {
      const QVTDockDragRect::Drop drop = dock_bar->CalcDragRect(m_pBar, rect, m_ptLast);
      m_nDropIndex = drop.index;
      m_rectDrop = rect = drop.rect;
      m_fDropShare = drop.share;
    }
  }
  m_dwOverDockStyle = over;
}

void QVTDockContext::EndDrag() {
  if (!MovedPastThreshold()) {
    CancelLoop();
    if (m_pDockSite) m_pDockSite->SendMessage(afx::WM_SETMESSAGESTRING, afx::AFX_IDS_IDLEMESSAGE, 0);
    return;
  }
  // The outline goes first, while the drop it shows still holds: the bar's
  // share changes below, and an outline drawn after that would work the
  // drop out again with it.
  CancelLoop();
  QVTDockBar* pending = nullptr;
  if (m_dwOverDockStyle != 0) {
    if (auto* dock_bar = dynamic_cast<QVTDockBar*>(GetDockBar(m_dwOverDockStyle))) {
      // A floating bar dropped on a row keeps the share it was given there.
      if (m_pBar->IsFloating()) dock_bar->SetLastChangedBar(m_pBar);
      if (m_nDropIndex >= 0) {
        // Dropped into a row of sizable bars: the place and the share the
        // outline showed.
        if (auto* bar = dynamic_cast<QVTControlBar*>(m_pBar)) bar->SetPctWidth(m_fDropShare);
        dock_bar->SetPendingDrop(m_nDropIndex);
        pending = dock_bar;
        (m_dwOverDockStyle & afx::CBRS_ORIENT_HORZ ? m_rectDragHorz : m_rectDragVert) = m_rectDrop;
      }
    }
  }
  CDockContext::EndDrag();
  if (pending) pending->SetPendingDrop(-1);  // unused when the bar floated after all
  m_nDropIndex = -1;
  if (m_pDockSite) m_pDockSite->SendMessage(afx::WM_SETMESSAGESTRING, afx::AFX_IDS_IDLEMESSAGE, 0);
}

void QVTDockContext::ToggleDocking() {
  auto* bar = dynamic_cast<QVTControlBar*>(m_pBar);
  if (m_pBar->IsFloating()) {
    if (!(m_pBar->m_dwDockStyle & afx::CBRS_ALIGN_ANY)) return;
    if (bar) bar->SetPctWidth(bar->m_fSavedPctWidth);
    CDockContext::ToggleDocking();
    return;
  }
  if (bar) bar->m_fSavedPctWidth = bar->GetPctWidth();
  ui::RECT rect;
  m_pBar->GetWindowRect(&rect);
  const ui::POINT point =
      QVTFloatPosition::ForToggle(m_bMRUFloatPosValid != 0, m_ptMRUFloatPos, ui::POINT{rect.left, rect.top});
  if (!m_pDockSite) m_pDockSite = m_pBar->m_pDockSite;
  if (m_pDockSite)
    m_pDockSite->FloatControlBar(m_pBar, point, m_dwMRUFloatStyle ? m_dwMRUFloatStyle : afx::CBRS_ALIGN_TOP);
}

}  // namespace docking
