#include "docking/QVTMDIFrameWnd.h"

#include <new>
#include <string>

#include "docking/QVTControlBar.h"
#include "docking/QVTControlBarMDIChildWnd.h"
#include "docking/QVTDocTemplateUtils.h"
#include "docking/QVTMDIChildWnd.h"
#include "docking/QVTMDIMenuBar.h"
#include "docking/QVTMenuBar.h"
#include "docking/QVTMenuBarMessages.h"
#include "platform/afx/Document.h"
#include "platform/afx/MDIChildWnd.h"
#include "platform/afx/MDIFrameWnd.h"
#include "platform/afx/MultiDocTemplate.h"
#include "platform/afx/View.h"
#include "platform/afx/WinApp.h"
#include "platform/ui/Hooks.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/NonClient.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace docking {

using namespace ui;
using namespace afx;

IMPLEMENT_DYNCREATE(QVTMDIFrameWnd, QVTFrameWnd)

BEGIN_MESSAGE_MAP(QVTMDIFrameWnd, QVTFrameWnd)
  ON_MESSAGE(QVTMDIFrameWnd::kBarContextMenuMessage, OnBarContextMenu)
END_MESSAGE_MAP()

namespace {

constexpr UINT kFrameMenuSelf = static_cast<UINT>(-1);
// The commands of a Window popup (new window, arrange, cascade, tile...).
constexpr UINT kFirstWindowCommand = 0xE130;
constexpr UINT kLastWindowCommand = 0xE13F;

bool HoldsWindowCommand(HMENU popup) {
  for (int i = 0; i < GetMenuItemCount(popup); ++i) {
    const UINT id = GetMenuItemID(popup, i);
    if (id >= kFirstWindowCommand && id <= kLastWindowCommand) return true;
  }
  return false;
}

// The popup that lists the document frames: the last one holding a Window
// command.
HMENU WindowMenuPopup(HMENU menu) {
  for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
    const HMENU popup = GetSubMenu(menu, i);
    if (popup && HoldsWindowCommand(popup)) return popup;
  }
  return nullptr;
}

bool FloatsAsMDIChild(CControlBar* bar) {
  CFrameWnd* frame = bar && bar->m_pDockBar ? bar->m_pDockBar->GetParentFrame() : nullptr;
  return frame && frame->IsKindOf(RUNTIME_CLASS(QVTControlBarMDIChildWnd));
}

}  // namespace

QVTMDIFrameWnd::QVTMDIFrameWnd() : m_pFloatingChildClass(RUNTIME_CLASS(QVTControlBarMDIChildWnd)) {}

QVTMDIFrameWnd::~QVTMDIFrameWnd() {
  for (auto& [id, menu] : m_menuMap) DestroyMenu(menu);
  if (m_hMenuCopy) DestroyMenu(m_hMenuCopy);
}

QVTMenuBar* QVTMDIFrameWnd::CreateMenuBar() {
  // The caption buttons of a maximised document frame come with the MDI
  // menu bar; a program without it still gets a working menu.
  const CRuntimeClass* bar_class = CRuntimeClass::FromName(kMDIMenuBarClass);
  CObject* object = bar_class && bar_class->IsDerivedFrom(RUNTIME_CLASS(QVTMenuBar)) ? bar_class->CreateObject()
                                                                                        : nullptr;
  m_pOwnMenuBar.reset(object ? static_cast<QVTMenuBar*>(object) : new QVTMenuBar);
  SetMenuBar(m_pOwnMenuBar.get());
  return m_pOwnMenuBar.get();
}

BOOL QVTMDIFrameWnd::LoadFrame(UINT resource_id, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nMenuId = m_nShownMenuId = resource_id;
  m_nIDHelp = resource_id;
  std::string text;
  LoadStringResource(resource_id, text);
  m_strTitle = text.substr(0, text.find('\n'));
  if (!m_hAccelTable) m_hAccelTable = LoadAccelerators(resource_id);
  // With a menu bar the frame has no window menu: the bar shows its copy.
  const HMENU window_menu = GetMenuBar() ? nullptr : LoadFrameMenu(resource_id);
  m_hMenuDefault = window_menu;
  if (!CreateEx(0, nullptr, m_strTitle.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0,
                parent ? parent->m_hWnd : nullptr, window_menu, context)) {
    if (window_menu) DestroyMenu(window_menu);
    m_hMenuDefault = nullptr;
    return FALSE;
  }
  if (GetMenuBar()) {
    m_hMenuCopy = LoadFrameMenu(resource_id);
    SwitchToChildMenu(kFrameMenuSelf);
  }
  return TRUE;
}

BOOL QVTMDIFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext*) {
  // The client lists the document frames in the window menu's second-last
  // popup; with a menu bar the list goes where the bar's menu wants it.
  const HMENU window_menu = !GetMenuBar() && m_hMenuDefault ? SecondLastPopup(m_hMenuDefault) : nullptr;
  m_hWndMDIClient = CreateMDIClient(this, window_menu);
  return m_hWndMDIClient ? TRUE : FALSE;
}

LRESULT QVTMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return QVTFrameWnd::DefWindowProc(message, wParam, lParam);
  return DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

BOOL QVTMDIFrameWnd::LoadMDIMenus(const std::vector<UINT>& menu_ids) {
  for (UINT id : menu_ids) {
    const HMENU menu = FindMenuResource(id) ? LoadMenu(id) : nullptr;
    if (!menu) return FALSE;
    HMENU& slot = m_menuMap[id];
    if (slot) DestroyMenu(slot);
    slot = menu;
  }
  return TRUE;
}

HMENU QVTMDIFrameWnd::GetMenuForId(UINT menu_id) {
  if (menu_id == m_nMenuId && m_hMenuCopy) return m_hMenuCopy;
  if (CWinApp* app = AfxGetApp()) {
    for (std::size_t i = 0; i < app->GetDocTemplateCount(); ++i) {
      auto* multi = dynamic_cast<CMultiDocTemplate*>(app->GetDocTemplate(i));
      if (multi && multi->GetResourceId() == menu_id && multi->m_hMenuShared) return multi->m_hMenuShared;
    }
  }
  const auto found = m_menuMap.find(menu_id);
  if (found != m_menuMap.end()) return found->second;
  // The frames of floating bars show the main window's menu.
  if (menu_id == kFloatingChildResource) {
    const UINT main_menu = QVTDocTemplateUtils::GetMainFrameResourceId();
    if (main_menu && main_menu != kFloatingChildResource) return GetMenuForId(main_menu);
  }
  return nullptr;
}

HMENU QVTMDIFrameWnd::GetFrameMenu() const { return GetMenuBar() ? m_hMenuCopy : m_hMenuDefault; }

void QVTMDIFrameWnd::SwitchToChildMenu(UINT menu_id) {
  auto* bar = dynamic_cast<QVTMenuBar*>(GetMenuBar());
  if (!bar || !GetMenuPlugIn() || m_bHoldMenuSwitch) return;
  if (menu_id == 0) menu_id = kFrameMenuSelf;
  const UINT before = bar->GetCurrentMenuId();
  bool changed = false;
  if (menu_id == kFrameMenuSelf) {
    bar->SwitchMenu(m_nMenuId);
    m_nShownMenuId = m_nMenuId;
    changed = UpdateCaptionButtons(TRUE) != FALSE;
  } else {
    bar->SwitchMenu(menu_id);
    m_nShownMenuId = menu_id;
  }
  if (changed || bar->GetCurrentMenuId() != before) RelayoutMenuBar();
  RefreshWindowMenu();
}

void QVTMDIFrameWnd::RefreshWindowMenu() {
  auto* bar = dynamic_cast<QVTMenuBar*>(GetMenuBar());
  if (!bar || !m_hWndMDIClient || ui::GetMenu(m_hWnd)) return;
  const HMENU menu = GetMenuForId(bar->GetCurrentMenuId());
  const HMENU popup = menu ? WindowMenuPopup(menu) : nullptr;
  if (popup) ui::SendMessage(m_hWndMDIClient, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(popup));
}

void QVTMDIFrameWnd::OnChildSized() {
  if (UpdateCaptionButtons(FALSE)) RelayoutMenuBar();
}

BOOL QVTMDIFrameWnd::UpdateCaptionButtons(BOOL suppress) {
  auto* mdi_bar = dynamic_cast<QVTMDIMenuBar*>(GetMenuBar());
  return mdi_bar && mdi_bar->m_hWnd ? mdi_bar->UpdateCaptionButtons(suppress) : FALSE;
}

void QVTMDIFrameWnd::RelayoutMenuBar() {
  CWnd* bar = GetMenuBar();
  if (!bar || !bar->m_hWnd) return;
  RecalcLayout(TRUE);
  bar->Invalidate();
}

// Bars floating as document frames.

CFrameWnd* QVTMDIFrameWnd::CreateFloatingMDIChild(DWORD align_style, void*) {
  if (!m_pFloatingChildClass) return nullptr;
  CObject* object = m_pFloatingChildClass->CreateObject();
  if (!object) throw std::bad_alloc();
  if (!object->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
    delete object;
    return nullptr;
  }
  auto* child = static_cast<CFrameWnd*>(object);
  // The bar's side decides its dock bar's, so a horizontal bar stays
  // horizontal in its document frame.
  if (auto* bar_child = dynamic_cast<QVTControlBarMDIChildWnd*>(child)) bar_child->SetBarAlignment(align_style);
  // A frame that fails to load has deleted itself with its window.
  if (!child->LoadFrame(kFloatingChildResource, kFloatingChildStyle, this, nullptr)) return nullptr;
  return child;
}

CFrameWnd* QVTMDIFrameWnd::GetActiveBarChild() const {
  return dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(m_hWndActiveBarChild));
}

void QVTMDIFrameWnd::ActivateBarChild(CFrameWnd* child, BOOL force) {
  if (!child || !child->m_hWnd) return;
  CFrameWnd* shown = GetActiveBarChild();
  if (child == shown && !force) return;
  if (shown && shown != child) DeactivateBarChild(FALSE);
  m_hWndActiveBarChild = child->m_hWnd;
  child->SendMessage(WM_NCACTIVATE, TRUE, 0);
  // The real active document frame stays, but no longer looks active.
  if (CMDIChildWnd* active = MDIGetActive(); active && active != child) active->SendMessage(WM_NCACTIVATE, FALSE, 0);
}

void QVTMDIFrameWnd::DeactivateBarChild(BOOL activate_client) {
  CFrameWnd* child = GetActiveBarChild();
  m_hWndActiveBarChild = nullptr;
  if (!child) return;
  if (CView* view = child->GetActiveView()) view->OnActivateView(FALSE, view, view);
  child->SendMessage(WM_NCACTIVATE, FALSE, 0);
  // The keys leave the bar's frame; a focus elsewhere (the document's view,
  // when the bar was only clicked) stays where it is.
  if (const HWND focus = ui::GetFocus(); child->m_hWnd && (focus == child->m_hWnd || ui::IsChild(child->m_hWnd, focus)))
    ui::SetFocus(nullptr);
  if (!activate_client) return;
  if (CMDIChildWnd* active = MDIGetActive()) {
    ui::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(active->m_hWnd), 0);
    active->SendMessage(WM_NCACTIVATE, TRUE, 0);
  }
}

// The client and its document frames.

CMDIChildWnd* QVTMDIFrameWnd::MDIGetActive(BOOL* maximized) const { return MDIGetActiveOf(this, maximized); }

void QVTMDIFrameWnd::MDIActivate(CWnd* child) {
  if (child) ui::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}
void QVTMDIFrameWnd::MDIMaximize(CWnd* child) {
  if (child) ui::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}
void QVTMDIFrameWnd::MDIRestore(CWnd* child) {
  if (child) ui::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
}
void QVTMDIFrameWnd::MDINext() { ui::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0); }
void QVTMDIFrameWnd::MDICascade() { ui::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
void QVTMDIFrameWnd::MDITile() { ui::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0); }

CDocument* QVTMDIFrameWnd::GetActiveDocument() {
  return MDIGetActive() ? ActiveMDIDocument(this) : QVTFrameWnd::GetActiveDocument();
}

CFrameWnd* QVTMDIFrameWnd::GetActiveFrame() {
  CMDIChildWnd* active = MDIGetActive();
  return active ? static_cast<CFrameWnd*>(active) : this;
}

BOOL QVTMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) {
  // The command plug-in comes before the document frames too.
  if (RouteToCommandPlugIn(id, code, extra, handler_info)) return TRUE;
  if (RouteToActiveMDIChild(this, id, code, extra, handler_info)) return TRUE;
  return CFrameWnd::OnCmdMsg(id, code, extra, handler_info);
}

void QVTMDIFrameWnd::ToggleMDIFloat(CControlBar* bar) {
  if (!bar) return;
  if (!FloatsAsMDIChild(bar)) {
    FloatControlBarAsMDIChild(bar);
    return;
  }
  auto* host = static_cast<QVTControlBarMDIChildWnd*>(bar->m_pDockBar->GetParentFrame());
  // The menu bar holds still while the bar's frame goes (its going may
  // hand the activation on), then shows what is active once.
  const BOOL held = m_bHoldMenuSwitch;
  m_bHoldMenuSwitch = TRUE;
  ReDockControlBar(bar, nullptr, nullptr);
  // An empty document frame has nothing left to show.
  if (host->m_hWnd && host->GetDockBar()->GetDockedCount() == 0) host->DestroyWindow();
  m_bHoldMenuSwitch = held;
  if (!held) ShowActiveChildMenu();
  RecalcLayout();
}

void QVTMDIFrameWnd::ShowActiveChildMenu() {
  auto* active = dynamic_cast<QVTMDIChildWnd*>(MDIGetActive());
  SwitchToChildMenu(active && active->GetMenuId() ? active->GetMenuId() : kFrameMenuSelf);
}

LRESULT QVTMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A bar's "Float In Main Window", with the bar as the command's control.
  if (message == WM_COMMAND && LOWORD(wParam) == kFloatInMainWindowCommand && lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam));
    if (auto* bar = dynamic_cast<CControlBar*>(wnd)) {
      ToggleMDIFloat(bar);
      return 0;
    }
  }
  // The menu loop asks for a title's popup: it comes from the menu of that
  // id as the frame holds it, so the Window popup carries the list.
  if (message == QVTMenuBarMessages::GetMenuMessage()) {
    const HMENU menu = GetMenuForId(static_cast<UINT>(wParam));
    return reinterpret_cast<LRESULT>(menu ? GetSubMenu(menu, static_cast<int>(lParam)) : nullptr);
  }
  return QVTFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL QVTMDIFrameWnd::DestroyWindow() {
  // Closing, the menu loop's plug-in goes before the window does: the
  // document frames closed on the way have already given back the menu.
  if (m_bClosing) m_pMenuPlugIn.reset();
  return QVTFrameWnd::DestroyWindow();
}

BOOL QVTMDIFrameWnd::NegotiateBorderSpace(UINT border_cmd, RECT* border) {
  const bool no_border = !border || (border->left == 0 && border->top == 0 && border->right == 0 && border->bottom == 0);
  if (border_cmd == borderRequest && no_border)
    if (auto* bar = dynamic_cast<QVTMenuBar*>(GetMenuBar())) bar->SkipNextDelayHide();
  return QVTFrameWnd::NegotiateBorderSpace(border_cmd, border);
}

void QVTMDIFrameWnd::FloatControlBarAsMDIChild(CControlBar* bar) {
  if (!bar) return;
  // The document being worked on keeps the activation and its menu; the
  // bar's new frame only comes up beside it. The menu bar holds still
  // meanwhile, not showing the new frame's menu first.
  CMDIChildWnd* worked_on = MDIGetActive();
  const HWND worked_on_hwnd = worked_on ? worked_on->m_hWnd : nullptr;
  const BOOL held = m_bHoldMenuSwitch;
  m_bHoldMenuSwitch = TRUE;
  QVTControlBarMDIChildWnd* child = MakeBarChild(bar);
  m_bHoldMenuSwitch = held;
  if (child && worked_on_hwnd && ::ui::IsWindow(worked_on_hwnd) && MDIGetActive() != worked_on)
    MDIActivate(worked_on);
  if (!held) ShowActiveChildMenu();
}

QVTControlBarMDIChildWnd* QVTMDIFrameWnd::MakeBarChild(CControlBar* bar) {
  auto* child = dynamic_cast<QVTControlBarMDIChildWnd*>(CreateFloatingMDIChild(bar->m_dwStyle & CBRS_ALIGN_ANY));
  if (!child) return nullptr;
  auto* qvt = dynamic_cast<QVTControlBar*>(bar);
  if (qvt) qvt->OnBarBeginMDIFloat();
  child->GetDockBar()->DockControlBar(bar, nullptr);
  // The document frame fits its bar, as a floating frame does.
  const SIZE size = bar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
  RECT rect{0, 0, size.cx, size.cy};
  ::ui::AdjustWindowRectEx(&rect, child->GetStyle(), FALSE, child->GetExStyle());
  child->SetWindowPos(nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  child->RecalcLayout();
  if (bar->GetStyle() & WS_VISIBLE) child->ShowWindow(SW_SHOWNA);
  // The side the bar left closes up.
  RecalcLayout();
  if (qvt) qvt->OnBarEndMDIFloat();
  return child;
}

LRESULT QVTMDIFrameWnd::OnBarContextMenu(WPARAM wParam, LPARAM lParam) {
  auto* bar = reinterpret_cast<CControlBar*>(wParam);
  const HMENU menu = reinterpret_cast<HMENU>(lParam);
  if (!bar || !menu) return 0;
  const bool in_child = FloatsAsMDIChild(bar);
  if (in_child) EnableMenuItem(menu, kAllowDockingCommand, MF_BYCOMMAND | MF_GRAYED);
  auto* qvt = dynamic_cast<QVTControlBar*>(bar);
  if (qvt && (qvt->GetBarStyleEx() & kFloatInMainWindowExStyle)) {
    std::string text;
    if (!LoadStringResource(kFloatInMainWindowCommand, text)) text = "Float In Main Window";
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | (in_child ? MF_CHECKED : 0), kFloatInMainWindowCommand, text.c_str());
  }
  return 0;
}

}  // namespace docking
