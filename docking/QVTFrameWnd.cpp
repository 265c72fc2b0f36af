#include "docking/QVTFrameWnd.h"

#include <algorithm>

#include "docking/QVTCaptionLayout.h"
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTDockBar.h"
#include "docking/QVTDockSides.h"
#include "docking/QVTFloatPosition.h"
#include "docking/QVTMenuBarMessages.h"
#include "docking/QVTMiniDockFrameWnd.h"
#include "docking/QVTToolBarManager.h"
#include "platform/afx/Bitmap.h"
#include "platform/afx/Dc.h"
#include "platform/afx/Font.h"
#include "platform/afx/MiniDockFrameWnd.h"
#include "platform/afx/ResourceException.h"
#include "platform/afx/WindowDC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace docking {

using namespace ui;
using namespace afx;

IMPLEMENT_DYNCREATE(QVTFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(QVTFrameWnd, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
  ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
  ON_WM_ENABLE()
  ON_MESSAGE(WM_NCPAINT, OnNcPaint)
  ON_MESSAGE(WM_NCACTIVATE, OnNcActivate)
  ON_MESSAGE(WM_SETTEXT, OnSetText)
  ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
  ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
  ON_COMMAND_EX_RANGE(kFirstWorkspaceRangeCommand, kLastWorkspaceRangeCommand, OnWorkspaceCommandInRange)
  ON_UPDATE_COMMAND_UI_RANGE(kFirstWorkspaceRangeCommand, kLastWorkspaceRangeCommand, OnUpdateWorkspaceCommand)
  ON_COMMAND(kWorkspaceCommands[0], OnWorkspaceCommand)
  ON_COMMAND(kWorkspaceCommands[1], OnWorkspaceCommand)
  ON_COMMAND(kWorkspaceCommands[2], OnWorkspaceCommand)
  ON_COMMAND(kWorkspaceCommands[3], OnWorkspaceCommand)
  ON_COMMAND(kWorkspaceCommands[4], OnWorkspaceCommand)
  ON_COMMAND(kWorkspaceCommands[5], OnWorkspaceCommand)
  ON_UPDATE_COMMAND_UI(kWorkspaceCommands[0], OnUpdateWorkspaceCommand)
  ON_UPDATE_COMMAND_UI(kWorkspaceCommands[1], OnUpdateWorkspaceCommand)
  ON_UPDATE_COMMAND_UI(kWorkspaceCommands[2], OnUpdateWorkspaceCommand)
  ON_UPDATE_COMMAND_UI(kWorkspaceCommands[3], OnUpdateWorkspaceCommand)
  ON_UPDATE_COMMAND_UI(kWorkspaceCommands[4], OnUpdateWorkspaceCommand)
  ON_UPDATE_COMMAND_UI(kWorkspaceCommands[5], OnUpdateWorkspaceCommand)
END_MESSAGE_MAP()

namespace {

QVTDockBar* AsQVTDockBar(CControlBar* bar) { return bar ? dynamic_cast<QVTDockBar*>(bar) : nullptr; }
QVTControlBar* AsQVT(CControlBar* bar) { return bar ? dynamic_cast<QVTControlBar*>(bar) : nullptr; }

}  // namespace

QVTFrameWnd::QVTFrameWnd() = default;

QVTFrameWnd::~QVTFrameWnd() { DestroyMenuBarMenus(); }

QVTDockBar* QVTFrameWnd::NewDockBar() { return new QVTDockBar(FALSE); }

void QVTFrameWnd::EnableDocking(DWORD dock_style, void* extra) {
  if (!m_pFloatingFrameClass) m_pFloatingFrameClass = RUNTIME_CLASS(QVTMiniDockFrameWnd);
  for (const QVTDockSideEntry& side : QVTDockSides::Table()) {
    if (!(side.style & dock_style & CBRS_ALIGN_ANY) || GetControlBar(side.dockBarId)) continue;
    QVTDockBar* dock_bar = NewDockBar();
    dock_bar->m_bAutoDelete = TRUE;
    if (!dock_bar->Create(this, side.style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, extra,
                          side.dockBarId)) {
      // A frame without its sides cannot dock anything: the caller hears
      // of it rather than finding bars that float or vanish later.
      delete dock_bar;
      AfxThrowResourceException();
    }
  }
}

void QVTFrameWnd::DockControlBar(CControlBar* bar, UINT dock_bar_id, const RECT* rect) {
  CControlBar* found = dock_bar_id ? GetControlBar(dock_bar_id) : nullptr;
  DockControlBar(bar, found && found->IsDockBar() ? static_cast<CDockBar*>(found) : nullptr, rect);
}

void QVTFrameWnd::DockControlBar(CControlBar* bar, CDockBar* dock_bar, const RECT* rect) {
  QVTControlBar* qvt = AsQVT(bar);
  if (qvt) qvt->OnBarBeginDock();
  if (!dock_bar) {
    // Alignment bits that name no side dock nowhere.
    const QVTDockSideEntry* side = QVTDockSides::SideForAlignment(bar->m_dwStyle & CBRS_ALIGN_ANY);
    CControlBar* found = side ? GetControlBar(side->dockBarId) : nullptr;
    if (found && found->IsDockBar()) dock_bar = static_cast<CDockBar*>(found);
  }
  if (dock_bar) dock_bar->DockControlBar(bar, rect);
  if (qvt) qvt->OnBarEndDock();
}

void QVTFrameWnd::ReDockControlBar(CControlBar* bar, CDockBar* dock_bar, const RECT* rect) {
  QVTControlBar* qvt = AsQVT(bar);
  if (qvt) qvt->OnBarBeginDock();
  if (!dock_bar) {
    const UINT id = bar->m_hWnd ? static_cast<UINT>(bar->GetDlgCtrlID()) : 0;
    for (const QVTDockSideEntry& side : QVTDockSides::Table()) {
      QVTDockBar* candidate = AsQVTDockBar(GetControlBar(side.dockBarId));
      if (candidate && id && candidate->Array().FindPlaceholder(id) >= 0) {
        dock_bar = candidate;
        break;
      }
    }
  }
  if (!dock_bar) {
    const QVTDockSideEntry* side = QVTDockSides::LastSideMatching(bar->m_dwStyle & CBRS_ALIGN_ANY);
    CControlBar* found = side ? GetControlBar(side->dockBarId) : nullptr;
    if (found && found->IsDockBar()) dock_bar = static_cast<CDockBar*>(found);
  }
  if (dock_bar) dock_bar->ReDockControlBar(bar, rect);
  if (qvt) qvt->OnBarEndDock();
}

void QVTFrameWnd::DockControlBarAt(CControlBar* bar, UINT dock_bar_id, int row, int column, float share,
                                   int size) {
  QVTControlBar* qvt = AsQVT(bar);
  if (qvt) qvt->OnBarBeginDock();
  QVTDockBar* dock_bar = dock_bar_id ? AsQVTDockBar(GetControlBar(dock_bar_id)) : nullptr;
  if (!dock_bar) {
    const QVTDockSideEntry* side = QVTDockSides::SideForAlignment(bar->m_dwStyle & CBRS_ALIGN_ANY);
    dock_bar = side ? AsQVTDockBar(GetControlBar(side->dockBarId)) : nullptr;
  }
  if (dock_bar) {
    if (qvt) qvt->SetPctWidth(share);
    DWORD mode = LM_VERTDOCK;
    if ((bar->m_dwStyle & CBRS_SIZE_DYNAMIC) && (bar->m_dwStyle & CBRS_FLOATING)) mode = LM_HORZ | LM_MRUWIDTH | LM_LENGTHY;
    else if (bar->m_dwStyle & CBRS_ORIENT_HORZ) mode = LM_HORZ | LM_HORZDOCK | LM_LENGTHY;
    bar->CalcDynamicLayout(size, mode | LM_COMMIT);
    dock_bar->DockControlBarAt(bar, row, column);
  }
  if (qvt) qvt->OnBarEndDock();
}

void QVTFrameWnd::FloatControlBar(CControlBar* bar, POINT point, DWORD style) {
  RECT work{};
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  const auto keep_on_work_area = [&](CMiniDockFrameWnd* frame) {
    // Placed once at its real size, then kept partly on the work area.
    frame->MoveTo(point);
    RECT rect;
    frame->GetWindowRect(&rect);
    const POINT kept =
        QVTFloatPosition::ClampToWorkArea(point, SIZE{rect.right - rect.left, rect.bottom - rect.top}, work);
    if (kept.x != point.x || kept.y != point.y) frame->MoveTo(kept);
  };
  if (bar->m_pDockBar && bar->m_pDockBar->m_bFloating && bar->m_pDockBar->GetDockedCount() == 1 &&
      (style & bar->m_pDockBar->m_dwStyle & CBRS_ALIGN_ANY)) {
    auto* frame = dynamic_cast<CMiniDockFrameWnd*>(bar->m_pDockBar->GetParentFrame());
    if (frame) {
      keep_on_work_area(frame);
      frame->UpdateWindow();
      return;
    }
  }
  QVTControlBar* qvt = AsQVT(bar);
  if (qvt) qvt->OnBarBeginFloat();
  if (bar->m_dwStyle & CBRS_SIZE_DYNAMIC) {
    style |= CBRS_SIZE_DYNAMIC;
    if (style & CBRS_ORIENT_VERT) style = (style & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_TOP;
  }
  CMiniDockFrameWnd* frame = CreateFloatingFrame(style);
  if (!frame) return;
  frame->GetDockBar()->DockControlBar(bar, nullptr);
  // A sizable bar floats in a frame the user can resize; toolbars keep
  // the thin frame.
  if (qvt && qvt->IsSizable()) frame->ModifyStyle(MFS_4THICKFRAME, kSizableFloatFrame, SWP_FRAMECHANGED);
  keep_on_work_area(frame);
  if (bar->GetStyle() & WS_VISIBLE) {
    frame->ShowWindow(SW_SHOWNA);
    frame->UpdateWindow();
  }
  // The side the bar left closes up now, not only at the next idle time.
  RecalcLayout();
  if (qvt) qvt->OnBarEndFloat();
}

void QVTFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
  CFrameWnd::ShowControlBar(bar, show, delay);
  if (QVTDockBar* dock_bar = AsQVTDockBar(bar->m_pDockBar)) dock_bar->OnBarShown(bar);
}

QVTControlBar* QVTFrameWnd::FindControlBar(UINT id) const {
  for (CControlBar* bar : m_listControlBars) {
    QVTControlBar* qvt = AsQVT(bar);
    if (qvt && qvt->m_hWnd && static_cast<UINT>(qvt->GetDlgCtrlID()) == id) return qvt;
  }
  return nullptr;
}

void QVTFrameWnd::RecalcLayout(BOOL notify) {
  if (m_bInRecalcLayout) return;
  const bool first = ::ui::IsRectEmpty(&m_rectClient) != 0;
  CFrameWnd::RecalcLayout(notify);
  if (!m_hWnd) return;
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &m_rectClient);
  if (first) ::ui::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

void QVTFrameWnd::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state) {
  CFrameWnd::OnSetPreviewMode(preview, state);
  if (!preview && m_hWnd) ::ui::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

int QVTFrameWnd::OnCreate(CREATESTRUCT* create) {
  if (CFrameWnd::OnCreate(create) == -1) return -1;
  if (m_pMenuBar) m_pMenuPlugIn = CreatePlugIn(kMenuBarPlugInClass);
  else if (m_bBitmapMenus) m_pMenuPlugIn = CreatePlugIn(kBitmapMenuPlugInClass);
  return 0;
}

std::unique_ptr<QVTFramePlugIn> QVTFrameWnd::CreatePlugIn(const char* class_name) {
  const CRuntimeClass* plug_in_class = CRuntimeClass::FromName(class_name);
  if (!plug_in_class || !plug_in_class->IsDerivedFrom(RUNTIME_CLASS(QVTFramePlugIn))) return nullptr;
  std::unique_ptr<QVTFramePlugIn> plug_in(static_cast<QVTFramePlugIn*>(plug_in_class->CreateObject()));
  if (plug_in && !plug_in->Attach(this)) plug_in.reset();
  return plug_in;
}

void QVTFrameWnd::OnClose() {
  m_bClosing = TRUE;
  CFrameWnd::OnClose();
}

LRESULT QVTFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A frame being closed lets its menu plug-in go before its windows go:
  // the plug-in's hooks and menu loop must not outlive the bars and the
  // menu bar they work on.
  if (message == WM_DESTROY && m_bClosing) m_pMenuPlugIn.reset();
  // The menu loop drops the popups of the frame's own copy of the menu, so
  // that a change made through GetMenu is what the user sees.
  if (message == QVTMenuBarMessages::GetMenuMessage() && m_pMenuBar)
    return reinterpret_cast<LRESULT>(GetMenuBarSubMenu(static_cast<UINT>(wParam), static_cast<int>(lParam)));
  if (m_pMenuPlugIn) {
    LRESULT result = 0;
    if (m_pMenuPlugIn->OnWndMsg(message, wParam, lParam, &result)) return result;
    // Help the plug-in gave is the answer, handled or not.
    if (message == WM_HELP && result) return result;
  }
  // The system menu a menu bar drops is a popup of its own to the system:
  // it is passed on as the system menu it is, so that its items are not
  // taken for the frame's commands.
  if (message == WM_INITMENUPOPUP && m_pMenuPlugIn && m_bBitmapMenus && QVTMenuBarMessages::IsTrackingSystemMenu())
    lParam = MAKELPARAM(LOWORD(lParam), 1);
  const LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
  if (message == WM_INITMENUPOPUP && m_pMenuPlugIn && m_bBitmapMenus) m_pMenuPlugIn->OnInitMenuPopup(wParam, lParam);
  return result;
}

BOOL QVTFrameWnd::PreTranslateMessage(MSG* msg) {
  // A print preview has its own keys: no menu loop then.
  if (m_pMenuPlugIn && !IsInPreviewMode() && m_pMenuPlugIn->PreTranslateMessage(msg)) return TRUE;
  // The Toolbars dialog works on this frame's bars: the frame stays while
  // it is up, whether closed from its system menu or by the window
  // manager's close box (which posts WM_CLOSE).
  if (IsCustomizing() && msg->hwnd == m_hWnd &&
      ((msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == static_cast<WPARAM>(SC_CLOSE)) ||
       msg->message == WM_CLOSE))
    return TRUE;
  return CFrameWnd::PreTranslateMessage(msg);
}

BOOL QVTFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) {
  if (RouteToCommandPlugIn(id, code, extra, handler_info)) return TRUE;
  return CFrameWnd::OnCmdMsg(id, code, extra, handler_info);
}

QVTCommandPlugIn* QVTFrameWnd::CreateCommandPlugIn(const char* key, const char* section,
                                                   const CRuntimeClass* plug_in_class, void* data) {
  m_pCommandPlugIn.reset();
  if (!plug_in_class || !plug_in_class->IsDerivedFrom(RUNTIME_CLASS(QVTCommandPlugIn))) return nullptr;
  std::unique_ptr<QVTCommandPlugIn> plug_in(static_cast<QVTCommandPlugIn*>(plug_in_class->CreateObject()));
  if (!plug_in) return nullptr;
  plug_in->Initialize(key, section, sys::HKEY_CURRENT_USER, data);
  if (!plug_in->Attach(this)) return nullptr;
  m_pCommandPlugIn = std::move(plug_in);
  return m_pCommandPlugIn.get();
}

QVTCommandPlugIn* QVTFrameWnd::RoutingCommandPlugIn() const {
  if (m_pCommandPlugIn || !m_hWnd) return m_pCommandPlugIn.get();
  const HWND root = ::ui::GetAncestor(m_hWnd, GA_ROOT);
  const auto* top = root && root != m_hWnd ? dynamic_cast<const QVTFrameWnd*>(CWnd::FromHandlePermanent(root)) : nullptr;
  return top ? top->m_pCommandPlugIn.get() : nullptr;
}

BOOL QVTFrameWnd::RouteToCommandPlugIn(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handler_info) {
  QVTCommandPlugIn* plug_in = RoutingCommandPlugIn();
  return plug_in && plug_in->RouteCommand(id, code, extra, handler_info);
}

BOOL QVTFrameWnd::IsCustomizing() const {
  const auto* manager = dynamic_cast<const QVTToolBarManager*>(m_pControlBarManager);
  return manager && manager->GetCustomizeMode();
}

DWORD QVTFrameWnd::MenuBarHelpId(int index) {
  switch (index) {
    case 8: return 0x1EF02;
    case 9: return 0x1EF12;
    case 20: return 0x1EF06;
    default: return static_cast<DWORD>(index) + 0x40000;
  }
}

BOOL QVTFrameWnd::ProcessHelpMsg(MSG& msg, DWORD* context) {
  auto* bar = dynamic_cast<QVTCustomToolBar*>(m_pMenuBar);
  if (msg.message != WM_LBUTTONDOWN || !bar || !bar->m_hWnd) return CFrameWnd::ProcessHelpMsg(msg, context);
  const POINT screen = ScreenPointOf(msg);
  if (::ui::WindowFromPoint(screen) != bar->m_hWnd ||
      bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) != HTCLIENT)
    return CFrameWnd::ProcessHelpMsg(msg, context);
  POINT client = screen;
  ::ui::ScreenToClient(bar->m_hWnd, &client);
  const int index = bar->HitTest(client);
  *context = 0;
  if (index < 0) {
    // Not on a title: the bar has the click (its gripper may start a drag).
    bar->SendMessage(WM_LBUTTONDOWN, msg.wParam, MAKELPARAM(client.x, client.y));
    return FALSE;
  }
  *context = MenuBarHelpId(index);
  return TRUE;
}

LRESULT QVTFrameWnd::OnEnterIdle(WPARAM wParam, LPARAM) {
  // The toolbar manager keeps the frame enabled while its dialog is up
  // (its configuration mode): bars changed from the dialog are laid out
  // while it waits, not when it closes. A dialog over a disabled frame
  // leaves the layout for later.
  const auto* manager = dynamic_cast<const QVTToolBarManager*>(GetControlBarManager());
  const bool lays_out = manager && manager->IsConfigMode();
  if (lays_out && static_cast<int>(wParam) == MSGF_DIALOGBOX && (m_nIdleFlags & idleLayout)) {
    RecalcLayout((m_nIdleFlags & idleNotify) ? TRUE : FALSE);
    UpdateWindow();
  }
  return Default();
}

LRESULT QVTFrameWnd::OnNcHitTest(WPARAM, LPARAM) {
  // While the bars are customised the frame is neither moved, sized nor
  // closed with the mouse.
  if (IsCustomizing()) return HTERROR;
  return Default();
}

void QVTFrameWnd::OnEnable(BOOL) {
  Default();
  // Enabled for the Toolbars dialog, the frame does not keep an active
  // caption for a floating frame: it shows the state it has.
  if (IsCustomizing() && m_hWnd) SendMessage(WM_NCACTIVATE, ::ui::GetActiveWindow() == m_hWnd, 0);
}

LRESULT QVTFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  // The message line is the status bar's first pane.
  CControlBar* status = GetControlBar(AFX_IDW_STATUS_BAR);
  if (!status || !status->m_hWnd) return 0;
  std::string text;
  if (lParam) {
    text = reinterpret_cast<const char*>(lParam);
  } else if (wParam) {
    std::string prompt;
    if (::ui::LoadStringResource(static_cast<UINT>(wParam), prompt)) text = prompt.substr(0, prompt.find('\n'));
    else if (wParam == AFX_IDS_IDLEMESSAGE) text = "Ready";
  }
  status->SetWindowText(text);
  return 0;
}

// The caption.

BOOL QVTFrameWnd::SetCustomCaption(BOOL on, BOOL redraw) {
  if (!m_bNewShell) return FALSE;
  const BOOL previous = m_bCustomCaption;
  m_bCustomCaption = on;
  if (m_hWnd) {
    if (redraw) PostMessage(WM_NCPAINT, 1, 0);
    // Repaints the caption in the state the frame is in.
    const BOOL active = ::ui::GetActiveWindow() == m_hWnd || m_bCaptionActive;
    PostMessage(WM_NCACTIVATE, static_cast<WPARAM>(active), 0);
  }
  return previous;
}

void QVTFrameWnd::SetCaptionAlignment(int alignment, BOOL redraw) {
  m_nCaptionAlignment = alignment;
  if (redraw && m_hWnd) PostMessage(WM_NCPAINT, 1, 0);
}

BOOL QVTFrameWnd::CreateCaptionFont(CFont& font) {
  NONCLIENTMETRICS metrics;
  if (!SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return FALSE;
  metrics.lfCaptionFont.lfItalic = 0;
  return font.CreateFontIndirect(&metrics.lfCaptionFont);
}

BOOL QVTFrameWnd::CreateItalicCaptionFont(CFont& font) {
  NONCLIENTMETRICS metrics;
  if (!SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return FALSE;
  metrics.lfCaptionFont.lfItalic = 1;
  return font.CreateFontIndirect(&metrics.lfCaptionFont);
}

QVTCaptionLayout::Metrics QVTFrameWnd::CaptionMetrics() {
  QVTCaptionLayout::Metrics metrics;
  metrics.cxFrame = GetSystemMetrics(SM_CXFRAME);
  metrics.cyFrame = GetSystemMetrics(SM_CYFRAME);
  metrics.cxBorder = GetSystemMetrics(SM_CXBORDER);
  metrics.cyBorder = GetSystemMetrics(SM_CYBORDER);
  metrics.cxSize = GetSystemMetrics(SM_CXSIZE);
  metrics.cySize = GetSystemMetrics(SM_CYSIZE);
  return metrics;
}

RECT QVTFrameWnd::CustomCaptionRect() const {
  RECT window;
  GetWindowRect(&window);
  const HMENU system_menu = ::ui::GetSystemMenu(m_hWnd, FALSE);
  const UINT close_state = system_menu ? ::ui::GetMenuState(system_menu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND)
                                       : static_cast<UINT>(-1);
  const bool close_enabled = close_state != static_cast<UINT>(-1) && !(close_state & (MF_GRAYED | MF_DISABLED));
  return QVTCaptionLayout::CaptionRect(window.right - window.left, GetStyle(), m_bNewShell != 0, close_enabled,
                                       CaptionMetrics());
}

void QVTFrameWnd::DrawCaption() {
  if (!m_bCustomCaption || !m_hWnd) return;
  const DWORD style = GetStyle();
  const QVTCaptionLayout::Metrics metrics = CaptionMetrics();
  const RECT caption = CustomCaptionRect();
  const int width = caption.right - caption.left, height = caption.bottom - caption.top;
  if (width <= 0 || height <= 0) return;
  CWindowDC window_dc(this);
  CDC memory;
  CBitmap bitmap;
  CFont upright, italic;
  if (!memory.CreateCompatibleDC(&window_dc) || !bitmap.CreateCompatibleBitmap(window_dc, width, height) ||
      !CreateCaptionFont(upright) || !CreateItalicCaptionFont(italic)) {
    SetCustomCaption(FALSE, TRUE);
    return;
  }
  CBitmap* old_bitmap = memory.SelectObject(&bitmap);
  const bool active = m_bCaptionActive != 0;
  int left = 0;
  const int right = width;
  if (style & WS_SYSMENU) {
    RECT icon{0, 0, metrics.cxSize, metrics.cySize};
    memory.FillSolidRect(&icon, active ? RGB(0, 0, 0) : GetSysColor(COLOR_INACTIVECAPTION));
    DrawCaptionIcon(memory, icon);
    left += metrics.cxSize;
  }
  if (active) {
    for (const QVTCaptionLayout::Band& band :
         QVTCaptionLayout::CalcBands(left, right, RGB(0, 0, 0), GetSysColor(COLOR_ACTIVECAPTION)))
      memory.FillSolidRect(band.left, 0, band.right - band.left, height, band.colour);
  } else {
    memory.FillSolidRect(left, 0, right - left, height, GetSysColor(COLOR_INACTIVECAPTION));
  }
  const QVTCaptionLayout::TitleParts parts = QVTCaptionLayout::SplitTitle(GetWindowTextString());
  CFont* old_font = memory.SelectObject(&italic);
  const int first_width = memory.GetTextExtent(parts.first).cx;
  const int ellipsis_width = memory.GetTextExtent("W...").cx;
  memory.SelectObject(&upright);
  const int second_width = memory.GetTextExtent(parts.second).cx;
  const QVTCaptionLayout::TextPlacement place =
      QVTCaptionLayout::PlaceText(left, right, first_width, second_width, ellipsis_width, m_nCaptionAlignment);
  memory.SetBkMode(TRANSPARENT);
  memory.SetTextColor(RGB(255, 255, 255));
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
  memory.SelectObject(&italic);
  RECT first{place.firstStart, 0, right, height};
  memory.DrawText(parts.first, &first, format);
  if (place.drawSecond && !parts.second.empty()) {
    memory.SelectObject(&upright);
    if (!active) memory.SetTextColor(GetSysColor(COLOR_INACTIVECAPTIONTEXT));
    RECT second{place.secondStart, 0, right, height};
    memory.DrawText(parts.second, &second, format);
  }
  window_dc.BitBlt(caption.left, caption.top, width, height, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old_font);
  memory.SelectObject(old_bitmap);
}

void QVTFrameWnd::DrawCaptionIcon(CDC& dc, RECT box) {
  // Inside the box but for a margin of 2 on the left and 1 above and below.
  box.left += 2;
  box.top += 1;
  box.bottom -= 1;
  if (box.right <= box.left || box.bottom <= box.top) return;
  // Small boxes take the small icon, large ones the large; either stands
  // in for the other.
  const bool small = GetSystemMetrics(SM_CXSIZE) < 30;
  HICON icon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, small ? ICON_SMALL : ICON_BIG, 0));
  if (!icon) icon = reinterpret_cast<HICON>(SendMessage(WM_GETICON, small ? ICON_BIG : ICON_SMALL, 0));
  if (icon)
    DrawIconEx(dc.m_hDC, box.left, box.top, icon, box.right - box.left, box.bottom - box.top, 0, nullptr, DI_NORMAL);
}

LRESULT QVTFrameWnd::OnNcPaint(WPARAM wParam, LPARAM lParam) {
  if (!m_bCustomCaption) return Default();
  RECT window, caption = CustomCaptionRect();
  GetWindowRect(&window);
  ::ui::OffsetRect(&caption, window.left, window.top);
  const HRGN update = wParam > 1 ? reinterpret_cast<HRGN>(wParam) : nullptr;
  if (update && !RectInRegion(update, &caption)) return DefWindowProc(WM_NCPAINT, wParam, lParam);
  // The frame is painted around the caption, never under it: the caption
  // is drawn once, by DrawCaption, and does not flash the system's look.
  const HRGN frame_only = update ? CreateRectRgn(0, 0, 0, 0) : CreateRectRgnIndirect(&window);
  if (update) CombineRgn(frame_only, update, nullptr, RGN_COPY);
  const HRGN caption_area = CreateRectRgnIndirect(&caption);
  CombineRgn(frame_only, frame_only, caption_area, RGN_DIFF);
  DeleteObject(caption_area);
  const LRESULT result = DefWindowProc(WM_NCPAINT, reinterpret_cast<WPARAM>(frame_only), lParam);
  DeleteObject(frame_only);
  DrawCaption();
  return result;
}

LRESULT QVTFrameWnd::OnNcActivate(WPARAM wParam, LPARAM lParam) {
  // A top-level frame keeps its active look while one of its floating
  // frames is the active window, and its floating frames follow its look.
  // Not while the bars are customised: the Toolbars dialog is the active
  // window then, whichever floating toolbar was clicked last.
  const bool top_level = !(GetStyle() & WS_CHILD);
  if (top_level && !IsCustomizing() && IsFloatingFrameActive()) wParam = TRUE;
  LRESULT result;
  if (!m_bCustomCaption) {
    m_bCaptionActive = static_cast<BOOL>(wParam);
    result = DefWindowProc(WM_NCACTIVATE, wParam, lParam);
  } else {
    m_bCaptionActive = IsWindowEnabled() ? static_cast<BOOL>(wParam) : FALSE;
    // The document frame the user works in looks as this frame does.
    CFrameWnd* active_frame = GetActiveFrame();
    if (active_frame && active_frame != this && active_frame->m_hWnd) {
      active_frame->SendMessage(WM_NCACTIVATE, static_cast<WPARAM>(m_bCaptionActive), 0);
      active_frame->SendMessage(WM_NCPAINT, 1, 0);
    }
    // The system records the state but, the frame being invisible to it
    // for the call, draws no caption of its own over this one.
    const DWORD style = GetStyle();
    ::ui::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style & ~WS_VISIBLE));
    DefWindowProc(WM_NCACTIVATE, static_cast<WPARAM>(m_bCaptionActive), lParam);
    ::ui::SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(GetStyle() | (style & WS_VISIBLE)));
    SendMessage(WM_NCPAINT, 1, 0);
    result = TRUE;
  }
  if (top_level) NotifyFloatingWindows(m_bCaptionActive);
  return result;
}

LRESULT QVTFrameWnd::OnSetText(WPARAM, LPARAM) {
  const LRESULT result = Default();
  if (!m_bCustomCaption) return result;
  DrawCaption();
  return TRUE;
}

}  // namespace docking
