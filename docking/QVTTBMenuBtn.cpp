#include "docking/QVTTBMenuBtn.h"

#include <cctype>

#include "docking/QVTButtonPainter.h"
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTMenuBar.h"
#include "platform/afx/Dc.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"

namespace docking {

char QVTTBMenuBtn::ComputeMnemonic(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {  // "&&" is a plain ampersand
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

void QVTTBMenuBtn::Attach(QVTCustomToolBar* bar, const void* extra) {
  if (const auto* data = static_cast<const QVTMenuBtnData*>(extra)) {
    m_strText = data->text ? data->text : "";
    m_nMenuId = data->menuId;
    m_nPopupIndex = data->popupIndex;
    m_nData = data->data;
  }
  m_cMnemonic = ComputeMnemonic(m_strText);
  QVTStdBtn::Attach(bar, extra);
}

void QVTTBMenuBtn::RecalcSize() {
  if (!m_pBar) return;
  RECT rect{0, 0, 0, 0};
  const HDC hdc = ui::GetDC(nullptr);
  const HGDIOBJ old = ui::SelectObject(hdc, m_pBar->GetButtonFont());
  ui::DrawText(hdc, m_strText.c_str(), -1, &rect, ui::DT_CALCRECT | ui::DT_NOCLIP | ui::DT_SINGLELINE);
  ui::SelectObject(hdc, old);
  ui::ReleaseDC(nullptr, hdc);
  m_cx = (rect.right - rect.left) + 10;
  m_cy = (rect.bottom - rect.top) + 6;
  m_pBar->RaiseLargestButton(m_cx, m_cy);
}

void QVTTBMenuBtn::Draw(afx::CDC* dc, QVTButtonDrawContext& context) {
  const RECT rect = GetRect();
  if (!m_pBar || !dc->RectVisible(&rect)) return;
  // Framed as an image button is (flat in cool look, 3-D without it, flat
  // while the bar is customised), drawn off screen and copied in one go.
  QVTButtonLook look;
  look.style = m_dwStyle;
  look.width = m_cx;
  look.height = m_cy;
  look.coolLook = m_pBar->IsCoolLook() != FALSE;
  look.customise = m_pBar->IsCustomizeMode() != FALSE;
  int x = 0, y = 0, cx = m_cx, cy = m_cy;
  QVTButtonPainter::DrawFace(context, look, look.customise, x, y, cx, cy);
  DrawTitle(context.ButtonDC(), (m_dwStyle & kTBPressed) && !look.customise);
  if (m_dwStyle & kTBSelected) QVTButtonPainter::DrawSelection(context, look);
  QVTButtonPainter::DrawTransparent(dc->GetSafeHdc(), context, m_x, m_y, m_cx, m_cy, m_pBar->GetBarStyleEx());
  QVTButtonPainter::BlitToScreen(dc->GetSafeHdc(), context, m_x, m_y, m_cx, m_cy);
}

void QVTTBMenuBtn::DrawTitle(HDC dc, bool pressed) const {
  // The text stays 4 pixels from the left; a pressed title sinks a pixel.
  RECT text{4, pressed ? 4 : 3, m_cx, m_cy};
  const HGDIOBJ old = ui::SelectObject(dc, m_pBar->GetButtonFont());
  const int mode = ui::SetBkMode(dc, ui::TRANSPARENT);
  // A greyed title keeps its text, in the grey of unavailable items: the
  // image button's embossing has no image to work from here.
  const COLORREF colour = ui::GetSysColor((m_dwStyle & kTBDisabled) ? ui::COLOR_GRAYTEXT : ui::COLOR_MENUTEXT);
  const COLORREF before = ui::SetTextColor(dc, colour);
  ui::DrawText(dc, m_strText.c_str(), -1, &text, ui::DT_SINGLELINE);
  ui::SetTextColor(dc, before);
  ui::SetBkMode(dc, mode);
  ui::SelectObject(dc, old);
}

BOOL QVTTBMenuBtn::OnPress(POINT) {
  if (m_dwStyle & kTBDisabled) return FALSE;
  m_dwStyle |= kTBPressed;
  RepaintNow();
  OpenMenu();
  return FALSE;
}

void QVTTBMenuBtn::OpenMenu() {
  if (m_pBar) m_pBar->TrackButtonMenu(this, m_nMenuId, m_nPopupIndex);
}

}  // namespace docking
