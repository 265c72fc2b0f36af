#include "app/desktop/EndRequest.h"

#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/sys/Notify.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

namespace app {

bool CloseMainWindowOnRequest(bool display_lost) {
  afx::CWinApp* application = afx::AfxGetApp();
  afx::CWnd* main = application ? application->m_pMainWnd : nullptr;
  if (main == nullptr || !ui::IsWindow(main->m_hWnd)) {
    // Not started yet, or already ending: nothing to save.
    if (!display_lost) ui::PostQuitMessage(0);
    return true;
  }
  if (display_lost) {
    // Nobody could answer a box; its text goes to stderr.
    sys::SetNoticeSink({});
    main->SendMessage(ui::WM_CLOSE, 0, 0);
    return true;
  }
  if (ui::IsWindowEnabled(main->m_hWnd)) {
    main->PostMessage(ui::WM_CLOSE, 0, 0);
    return true;
  }
  const ui::HWND active = ui::GetActiveWindow();
  if (active != nullptr && active != main->m_hWnd) ui::PostMessage(active, ui::WM_CLOSE, 0, 0);
  return false;
}

}  // namespace app
