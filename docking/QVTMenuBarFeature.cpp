/*
 * Connects a frame to its menu-bar loop. Attach accepts only a frame whose menu bar is a
 * QVTMenuBar, then binds that bar and the bitmap-menu plug-in. OnFrameMessage takes the prod
 * message first, then lets the bitmap menus claim a message while the frame enables them. Anything
 * left goes to the inherited loop handlers: notifications, menu selection, popup setup, menu
 * characters, system commands and activation. WM_INITMENUPOPUP is the exception: the loop sees it
 * before the bitmap menus, and it is never claimed.
 */
#include "docking/QVTMenuBarFeature.h"

#include "docking/QVTFrameWnd.h"

namespace docking {

IMPLEMENT_DYNCREATE(QVTMenuBarFeature, QVTFramePlugIn)

ui::BOOL QVTMenuBarFeature::Attach(QVTFrameWnd* frame) {
  auto* bar = frame ? dynamic_cast<QVTMenuBar*>(frame->GetMenuBar()) : nullptr;
  // A frame without a QVTMenuBar fails here, before any base or bitmap-menu attach is done.
  if (!bar) return ui::FALSE;
  QVTFramePlugIn::Attach(frame);
  SetMenuBar(bar);
  m_bmpMenus.Attach(frame);
  return ui::TRUE;
}

ui::BOOL QVTMenuBarFeature::OfferToBitmapMenus(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam,
                                               ui::LRESULT* result) {
  // With bitmap menus off, FALSE lets the switch below handle the message instead.
  if (!frame_ || !frame_->BitmapMenusEnabled()) return ui::FALSE;
  return m_bmpMenus.OnFrameMessage(message, wParam, lParam, result);
}

void QVTMenuBarFeature::OnInitMenuPopup(ui::WPARAM wParam, ui::LPARAM lParam) {
  if (frame_ && frame_->BitmapMenusEnabled()) m_bmpMenus.OnInitMenuPopup(wParam, lParam);
}

afx::CWnd* QVTMenuBarFeature::GetFrame() const { return frame_; }

ui::BOOL QVTMenuBarFeature::OnFrameMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam,
                                           ui::LRESULT* result) {
  *result = 0;
  if (message == MenuProdMessage()) {
    OnMenuProd();
    return ui::TRUE;
  }
  // The bitmap menus answer first for the items they draw (their
  // mnemonics among them); a popup is noted by the menu loop before they
  // prepare it.
  if (message != ui::WM_INITMENUPOPUP && OfferToBitmapMenus(message, wParam, lParam, result)) return ui::TRUE;
  switch (message) {
    case ui::WM_NOTIFY: {
      const auto* notify = reinterpret_cast<const QVTMenuBarNotify*>(lParam);
      QVTMenuBar* bar = GetMenuBar();
      // Only notifications sent by this frame's own bar are taken; any other is left unhandled.
      if (!notify || !bar || notify->hwndFrom != bar->m_hWnd) return ui::FALSE;
      return OnNotify(*notify, result);
    }
    // FALSE keeps default processing running after the selection is noted.
    case ui::WM_MENUSELECT: OnMenuSelect(); return ui::FALSE;
    case ui::WM_INITMENUPOPUP:
      QVTMenuBarMessages::OnInitMenuPopup();
      OfferToBitmapMenus(message, wParam, lParam, result);
      // The bitmap menus' answer is ignored and FALSE returned, so default popup setup still runs.
      return ui::FALSE;
    case ui::WM_MENUCHAR:
      *result = AnswerMenuChar(reinterpret_cast<HMENU>(lParam), static_cast<char>(wParam & 0xFF));
      // A zero answer, meaning no matching item, reports the message as unhandled so default
      // handling runs.
      return *result != 0;
    case ui::WM_SYSCOMMAND: return OnSysCommand(static_cast<UINT>(wParam), lParam);
    case ui::WM_NCACTIVATE: OnNcActivate(wParam != 0); return ui::FALSE;
  }
  return ui::FALSE;
}

}  // namespace docking
