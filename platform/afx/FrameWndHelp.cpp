// CFrameWnd's help mode (Shift+F1): a modal loop of its own while the
// frame holds the mouse, ended by the click that names what the user wants
// help on.
#include "platform/afx/FrameWnd.h"

namespace afx {

namespace {

// The client-area mouse messages and the keyboard messages.
constexpr UINT kFirstMouseMessage = WM_MOUSEMOVE;
constexpr UINT kLastMouseMessage = WM_MOUSEWHEEL;
constexpr UINT kFirstKeyMessage = WM_KEYDOWN;
constexpr UINT kLastKeyMessage = WM_SYSCHAR;

bool IsMouseMessage(UINT message) {
  return (message >= kFirstMouseMessage && message <= kLastMouseMessage) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

bool IsButtonDown(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CFrameWnd::OnContextHelp() {
  if (m_bHelpMode || !m_hWnd) return;
  const HWND hwnd = m_hWnd;
  m_bHelpMode = TRUE;
  ::ui::SetCapture(hwnd);
  DWORD context = 0;
  MSG msg;
  while (::ui::IsWindow(hwnd) && ::ui::GetCapture() == hwnd) {
    const int got = ::ui::GetMessage(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) ::ui::PostQuitMessage(static_cast<int>(msg.wParam));  // the program's loop ends too
      break;
    }
    if (ProcessHelpMsg(msg, &context)) break;
  }
  if (!::ui::IsWindow(hwnd)) return;
  m_bHelpMode = FALSE;
  if (::ui::GetCapture() == hwnd) ::ui::ReleaseCapture();
  if (context) WinHelp(context, HELP_CONTEXT);
}

void CFrameWnd::ExitHelpMode() {
  if (m_bHelpMode && m_hWnd) PostMessage(WM_EXITHELPMODE, 0, 0);
}

BOOL CFrameWnd::ProcessHelpMsg(MSG& msg, DWORD* context) {
  *context = 0;
  if (msg.message == WM_EXITHELPMODE) return TRUE;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) return TRUE;
  if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) {
    *context = HelpContextAt(ScreenPointOf(msg));
    return TRUE;
  }
  if (IsButtonDown(msg.message)) return TRUE;
  // The pointer only points while help is asked for; keys do nothing.
  if (IsMouseMessage(msg.message) || (msg.message >= kFirstKeyMessage && msg.message <= kLastKeyMessage)) return FALSE;
  ::ui::TranslateMessage(&msg);
  ::ui::DispatchMessage(&msg);
  return FALSE;
}

DWORD CFrameWnd::HelpContextAt(POINT screen) {
  for (HWND hwnd = ::ui::WindowFromPoint(screen); hwnd; hwnd = ::ui::GetParent(hwnd)) {
    POINT client = screen;
    ::ui::ScreenToClient(hwnd, &client);
    const LRESULT found = ::ui::SendMessage(hwnd, WM_HELPHITTEST, 0, MAKELPARAM(client.x, client.y));
    if (found) return static_cast<DWORD>(found);
    if (hwnd == m_hWnd || !(::ui::GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD)) break;
  }
  return m_nIDHelp ? HID_BASE_RESOURCE + m_nIDHelp : 0;
}

POINT CFrameWnd::ScreenPointOf(const MSG& msg) {
  POINT point{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  // Client-area messages carry client coordinates, the others the screen's.
  if (msg.message >= kFirstMouseMessage && msg.message <= kLastMouseMessage) ::ui::ClientToScreen(msg.hwnd, &point);
  return point;
}

}  // namespace afx
