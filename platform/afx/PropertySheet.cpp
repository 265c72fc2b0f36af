/*
 * Builds the sheet's dialog template from its pages' templates when DoModal runs, then in
 * OnInitDialog gives each page a tab and shows the starting page. A page's window is made only the
 * first time ShowPage shows it, placed over the tab control's display area. Clicks and the Ctrl
 * keys change the page through the tab control's notifications: on TCN_SELCHANGING the shown page
 * may refuse in OnKillActive, otherwise it is hidden, and on TCN_SELCHANGE the new page is shown.
 * SetActivePage does the same steps directly. m_nActivePage is read only through GetPage, which
 * bounds-checks it.
 */
#include "platform/afx/PropertySheet.h"

#include <algorithm>

#include "platform/afx/MessageMap.h"
#include "platform/afx/PropertyPage.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/TabControl.h"

namespace afx {

namespace {

// The sheet's layout in dialog units, as the classic property sheet has it.
constexpr short kMargin = 7;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kButtonGap = 4;
// Room the tab control takes around a page: its row of tabs and its panel's edges.
constexpr short kTabRowUnits = 14;
constexpr short kPanelUnits = 4;

}  // namespace

IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
  ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
  ON_MESSAGE(WM_NOTIFY, OnNotifyMessage)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet(const std::string& caption, CWnd* parent, UINT select_page)
    : m_strCaption(caption), m_nActivePage(static_cast<int>(select_page)) {
  m_pParentWnd = parent;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  if (page) m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)] : nullptr;
}

std::vector<CPropertyPage*> CPropertySheet::MadePages() const {
  std::vector<CPropertyPage*> made;
  for (CPropertyPage* page : m_pages)
    if (page->m_hWnd) made.push_back(page);
  return made;
}

::ui::DialogTemplate CPropertySheet::BuildTemplate() const {
  // Pages without a template add nothing. If no page has one, the page area is 0 by 0 and the
  // sheet holds only margins, tab edges and buttons.
  short page_cx = 0, page_cy = 0;
  for (CPropertyPage* page : m_pages) {
    if (const ::ui::DialogTemplate* dialog = page->GetPageTemplate()) {
      page_cx = std::max(page_cx, dialog->cx);
      page_cy = std::max(page_cy, dialog->cy);
    }
  }
  // Example: page templates of 212x150 and 200x160 give a page area of 212x160. That makes the
  // tabs 220x178, puts the buttons at y 192, and makes the sheet 234x213.
  const short tab_cx = static_cast<short>(page_cx + 2 * kPanelUnits);
  const short tab_cy = static_cast<short>(page_cy + kTabRowUnits + kPanelUnits);
  const short buttons_y = static_cast<short>(kMargin + tab_cy + kMargin);
  ::ui::DialogTemplate sheet;
  sheet.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
  sheet.cx = static_cast<short>(kMargin + tab_cx + kMargin);
  sheet.cy = static_cast<short>(buttons_y + kButtonHeight + kMargin);
  sheet.caption = m_strCaption;
  sheet.font_name = "MS Sans Serif";
  struct Button {
    const char* text;
    int id;
    DWORD style;
  };
  const Button buttons[] = {{"OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
                            {"Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP},
                            {"&Apply", static_cast<int>(ID_APPLY_NOW), WS_VISIBLE | WS_TABSTOP | WS_DISABLED}};
  // The three buttons end at the right margin. With cx 234: 234-7-150-8 = 69, so OK is at 69,
  // Cancel at 123 and Apply at 177, ending at 227.
  short x = static_cast<short>(sheet.cx - kMargin - 3 * kButtonWidth - 2 * kButtonGap);
  for (const Button& button : buttons) {
    sheet.items.push_back({"Button", button.text, button.id, button.style, 0, x, buttons_y, kButtonWidth,
                           kButtonHeight});
    x = static_cast<short>(x + kButtonWidth + kButtonGap);
  }
  // The tabs come last: the shown page goes on top, so Tab runs from the
  // page through the buttons to the tabs and back into the page.
  sheet.items.push_back({::ui::WC_TABCONTROL, "", static_cast<int>(AFX_IDC_TAB_CONTROL),
                         WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0, kMargin, kMargin, tab_cx, tab_cy});
  return sheet;
}

INT_PTR CPropertySheet::DoModal() {
  if (m_pages.empty()) return -1;
  // A start index past the last page falls back to the first page.
  if (m_nActivePage >= GetPageCount()) m_nActivePage = 0;
  m_template = BuildTemplate();
  // The template is a member so the pointer stays valid for the whole of CDialog::DoModal.
  m_lpDialogTemplate = &m_template;
  return CDialog::DoModal();
}

BOOL CPropertySheet::OnInitDialog() {
  CDialog::OnInitDialog();
  // Each insertion uses an index past the current tabs, so it appends. Tab i therefore matches
  // m_pages[i], which is what ShowPage and the notifications rely on.
  const HWND tab = ::ui::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDC_TAB_CONTROL));
  for (CPropertyPage* page : m_pages) {
    const std::string caption = page->GetCaption();
    ::ui::TCITEM item;
    item.mask = ::ui::TCIF_TEXT;
    item.pszText = caption.c_str();
    ::ui::SendMessage(tab, ::ui::TCM_INSERTITEM, static_cast<WPARAM>(GetPageCount()), reinterpret_cast<LPARAM>(&item));
  }
  ::ui::SendMessage(tab, ::ui::TCM_SETCURSEL, static_cast<WPARAM>(m_nActivePage), 0);
  ShowPage(m_nActivePage);
  return TRUE;
}

// The tab control's window rectangle is converted to sheet client coordinates, then shrunk to its
// display area. Without a tab control the result is an empty rectangle.
RECT CPropertySheet::PageRect() const {
  RECT rect{0, 0, 0, 0};
  const HWND tab = ::ui::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDC_TAB_CONTROL));
  if (!tab) return rect;
  ::ui::GetWindowRect(tab, &rect);
  ScreenToClient(&rect);
  ::ui::SendMessage(tab, ::ui::TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

void CPropertySheet::ShowPage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page) return;
  if (!page->m_hWnd) {
    // A page made now must not take the focus from the sheet (the tabs
    // keep it after a click).
    const HWND focus = ::ui::GetFocus();
    // The focus is remembered only if it is a visible control inside the sheet. It is put back
    // only if making the page moved it away and that control still exists.
    const bool keep = focus && ::ui::IsChild(m_hWnd, focus) && ::ui::IsWindowVisible(focus);
    // If the page cannot be made, the shown page and m_nActivePage stay as they were.
    if (!page->CreatePage(this)) return;
    if (keep && ::ui::IsWindow(focus) && ::ui::GetFocus() != focus) ::ui::SetFocus(focus);
  }
  const RECT rect = PageRect();
  // Above the tab control, so the page covers its panel.
  page->SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
  ::ui::SetWindowPos(page->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The index is set before OnSetActive, so the page is already the sheet's active page when it
  // runs.
  m_nActivePage = index;
  page->OnSetActive();
  page->ShowWindow(SW_SHOW);
}

BOOL CPropertySheet::SetActivePage(int index) {
  if (!GetPage(index)) return FALSE;
  // Before the sheet has a window, only the starting index is recorded; OnInitDialog shows it.
  if (!m_hWnd) {
    m_nActivePage = index;
    return TRUE;
  }
  CPropertyPage* shown = GetActivePage();
  // Choosing the page already shown skips OnKillActive and only shows it again. A refusal returns
  // FALSE with the tab left as it was.
  if (shown && shown->m_hWnd && index != m_nActivePage) {
    if (!shown->OnKillActive()) return FALSE;
    shown->ShowWindow(SW_HIDE);
  }
  ::ui::SendDlgItemMessage(m_hWnd, static_cast<int>(AFX_IDC_TAB_CONTROL), ::ui::TCM_SETCURSEL,
                           static_cast<WPARAM>(index), 0);
  ShowPage(index);
  return TRUE;
}

LRESULT CPropertySheet::OnNotifyMessage(WPARAM, LPARAM lParam) {
  const auto* header = reinterpret_cast<const ::ui::NMHDR*>(lParam);
  // Notifications from other controls get the default handling.
  if (!header || header->idFrom != AFX_IDC_TAB_CONTROL) return Default();
  CPropertyPage* shown = GetActivePage();
  if (header->code == ::ui::TCN_SELCHANGING) {
    // A page that refuses its values keeps the selection.
    if (shown && shown->m_hWnd && !shown->OnKillActive()) return TRUE;
    if (shown && shown->m_hWnd) shown->ShowWindow(SW_HIDE);
    return FALSE;
  }
  if (header->code == ::ui::TCN_SELCHANGE) {
    // By TCN_SELCHANGE the tab control has already moved its selection, so the page index is read
    // back from it.
    const LRESULT selected = ::ui::SendMessage(header->hwndFrom, ::ui::TCM_GETCURSEL, 0, 0);
    ShowPage(static_cast<int>(selected));
  }
  return 0;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
  // Only key-downs aimed at the sheet or any window inside it, including page controls, are
  // checked here.
  if (msg->message == WM_KEYDOWN && m_hWnd && (msg->hwnd == m_hWnd || ::ui::IsChild(m_hWnd, msg->hwnd)) &&
      PageKey(*msg))
    return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

BOOL CPropertySheet::PageKey(const MSG& msg) {
  // GetKeyState is negative while a key is down, so without Ctrl nothing is claimed and plain Tab
  // keeps its dialog navigation.
  if (::ui::GetKeyState(static_cast<int>(VK_CONTROL)) >= 0) return FALSE;
  const bool shift = ::ui::GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
  switch (msg.wParam) {
    case VK_TAB: ChoosePageBy(shift ? -1 : 1); return TRUE;
    case VK_NEXT: ChoosePageBy(1); return TRUE;
    case VK_PRIOR: ChoosePageBy(-1); return TRUE;
  }
  return FALSE;
}

void CPropertySheet::ChoosePageBy(int step) {
  const int count = GetPageCount();
  if (count < 2) return;
  const HWND tab = ::ui::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDC_TAB_CONTROL));
  const bool on_tabs = tab && ::ui::GetFocus() == tab;
  const int before = m_nActivePage;
  // Through the tab control, as a click: the shown page may refuse to go.
  ::ui::SendMessage(tab, ::ui::TCM_SETCURFOCUS, static_cast<WPARAM>((before + step + count) % count), 0);
  CPropertyPage* shown = GetActivePage();
  // An unchanged index means the shown page refused to go. When the tabs had the focus, it stays
  // on them.
  if (m_nActivePage == before || on_tabs || !shown || !shown->m_hWnd) return;
  // The focus goes into the new page, or to the tabs when it has no tab stop.
  HWND first = ::ui::GetNextDlgTabItem(shown->m_hWnd, nullptr, FALSE);
  if (!first) first = tab;
  // WM_NEXTDLGCTL with TRUE takes the handle as the control to focus, so the dialog also updates
  // its default button.
  if (first) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
}

// The shown page takes its controls' values first. Then each made page applies in order; the first
// FALSE stops the rest. PageModified then updates Apply, since OnApply clears each page's flag.
BOOL CPropertySheet::ApplyAll() {
  CPropertyPage* shown = GetActivePage();
  if (shown && shown->m_hWnd && !shown->OnKillActive()) return FALSE;
  for (CPropertyPage* page : MadePages())
    if (!page->OnApply()) return FALSE;
  PageModified();
  return TRUE;
}

void CPropertySheet::OnOK() {
  // When a page refuses, the sheet stays open.
  if (ApplyAll()) EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow() { ApplyAll(); }

void CPropertySheet::OnCancel() {
  // Only pages with windows are reset; pages never shown have nothing to undo.
  for (CPropertyPage* page : MadePages()) page->OnReset();
  EndDialog(IDCANCEL);
}

void CPropertySheet::PageModified() {
  // Before the sheet has a window there is no button to update. Pages without windows never count
  // as modified.
  if (!m_hWnd) return;
  const bool any = std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* page) {
    return page->m_hWnd && page->IsModified();
  });
  if (CWnd* apply = GetDlgItem(static_cast<int>(ID_APPLY_NOW))) apply->EnableWindow(any ? TRUE : FALSE);
}

}  // namespace afx
