/*
 * Applies an update handler's choices to the item a CCmdUI stands for: a menu item found by its
 * position m_nIndex in m_pMenu, a control in m_pOther, or both. DoUpdate clears m_bEnableChanged
 * and routes the update; Enable sets that flag, so DoUpdate knows whether a handler already chose.
 */
#include "platform/afx/CmdUI.h"

#include "platform/afx/Wnd.h"
#include "platform/ui/Menu.h"

namespace afx {

void CCmdUI::Enable(BOOL on) {
  if (m_pMenu) ::ui::EnableMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
  if (m_pOther) {
    // A control losing its enabled state must not keep the focus.
    if (!on && ::ui::GetFocus() == m_pOther->m_hWnd) {
      // WM_NEXTDLGCTL with 0 and FALSE moves the focus to the next control in the parent before
      // this one is disabled.
      if (HWND parent = ::ui::GetParent(m_pOther->m_hWnd)) ::ui::SendMessage(parent, WM_NEXTDLGCTL, 0, FALSE);
    }
    m_pOther->EnableWindow(on);
  }
  m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
  if (m_pMenu) ::ui::CheckMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
  // Only a control that reports itself a button gets BM_SETCHECK.
  if (m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE, 0, 0) & DLGC_BUTTON))
    m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

namespace {
HBITMAP menu_radio_bitmap = nullptr;  // the user-interface thread's
}  // namespace

HBITMAP AfxGetMenuRadioBitmap() { return menu_radio_bitmap; }

HBITMAP AfxSetMenuRadioBitmap(HBITMAP bitmap) {
  const HBITMAP previous = menu_radio_bitmap;
  menu_radio_bitmap = bitmap;
  return previous;
}

void CCmdUI::SetRadio(BOOL on) {
  SetCheck(on ? 1 : 0);
  if (!m_pMenu) return;
  // A radio item: marked as one, and checked with the bullet when there is one.
  MENUITEMINFO item;
  item.fMask = MIIM_FTYPE | MIIM_CHECKMARKS;
  // If the item's info cannot be read, the item keeps a plain check.
  if (!::ui::GetMenuItemInfo(m_pMenu, m_nIndex, TRUE, &item)) return;
  item.fType |= MFT_RADIOCHECK;
  item.hbmpChecked = menu_radio_bitmap;
  ::ui::SetMenuItemInfo(m_pMenu, m_nIndex, TRUE, &item);
}

void CCmdUI::SetText(const std::string& text) {
  if (m_pMenu) {
    // ModifyMenu sets the flags anew, so the grey, disabled and check flags are read first and
    // passed back in.
    const UINT state = ::ui::GetMenuState(m_pMenu, m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    ::ui::ModifyMenu(m_pMenu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text.c_str());
  }
  if (m_pOther && m_pOther->GetWindowTextString() != text) m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disable_if_no_handler) {
  m_bEnableChanged = FALSE;
  const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
  // Only when no update handler ran and none called Enable is the item enabled or disabled by
  // whether any target handles the command itself.
  if (!handled && disable_if_no_handler && !m_bEnableChanged) {
    AFX_CMDHANDLERINFO info;
    Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
  }
  return handled;
}

}  // namespace afx
