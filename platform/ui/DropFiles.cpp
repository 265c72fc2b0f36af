/*
 * Finds the window that takes a dropped file list and hands the list to it. DeliverFileDrop walks
 * down from a top-level window to the deepest visible, enabled child under a screen point, then
 * climbs to the nearest ancestor with WS_EX_ACCEPTFILES, never above the top-level window. It
 * allocates an HDROP__ with the files and the point in that window's client coordinates, and posts
 * it as WM_DROPFILES. The receiver reads it with DragQueryFile and DragQueryPoint and frees it
 * with DragFinish.
 */
#include "platform/ui/DropFiles.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/Drawing.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"

namespace ui {

struct HDROP__ {
  std::vector<std::string> files;
  POINT client_point;
  // True when the drop point lies inside the target's client rectangle.
  bool in_client = false;
};

namespace {

bool AcceptsFiles(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }

// The deepest visible, enabled child under the point.
HWND DeepestWindowAt(HWND top_level, POINT screen_point) {
  HWND hwnd = top_level;
  for (;;) {
    POINT client = screen_point;
    ScreenToClient(hwnd, &client);
    const HWND child = ChildWindowFromPointEx(hwnd, client, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
    // Null means the point is outside this window; the window itself means no child holds the
    // point, so the descent ends here.
    if (child == nullptr || child == hwnd) return hwnd;
    hwnd = child;
  }
}

}  // namespace

void DragAcceptFiles(HWND hwnd, BOOL accept) {
  const LONG_PTR style = GetWindowLongPtr(hwnd, GWL_EXSTYLE);
  SetWindowLongPtr(hwnd, GWL_EXSTYLE, accept ? (style | WS_EX_ACCEPTFILES) : (style & ~LONG_PTR{WS_EX_ACCEPTFILES}));
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
  if (drop == nullptr) return 0;
  // The all-ones index asks for the number of files instead of a name.
  if (index == 0xFFFFFFFFu) return static_cast<UINT>(drop->files.size());
  if (index >= drop->files.size()) return 0;
  const std::string& name = drop->files[index];
  if (buffer != nullptr && size > 0) {
    // At most size - 1 bytes are copied and the buffer is always terminated: a 10-character name
    // into a buffer of 4 copies 3 and returns 3.
    const std::size_t count = std::min<std::size_t>(name.size(), size - 1);
    std::memcpy(buffer, name.data(), count);
    buffer[count] = '\0';
    return static_cast<UINT>(count);
  }
  // With no buffer the full length comes back, so a caller can size a buffer as length + 1.
  return static_cast<UINT>(name.size());
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  if (drop == nullptr || point == nullptr) return FALSE;
  *point = drop->client_point;
  // The point is written either way; the result only says whether it falls inside the client area.
  return drop->in_client ? TRUE : FALSE;
}

void DragFinish(HDROP drop) { delete drop; }

BOOL DeliverFileDrop(HWND top_level, POINT screen_point, const std::vector<std::string>& files) {
  if (files.empty() || !IsWindow(top_level)) return FALSE;
  HWND target = DeepestWindowAt(top_level, screen_point);
  while (target != nullptr && !AcceptsFiles(target)) target = (target == top_level) ? nullptr : GetParent(target);
  if (target == nullptr) return FALSE;
  auto* drop = new HDROP__{files, screen_point, false};
  ScreenToClient(target, &drop->client_point);
  RECT client{};
  GetClientRect(target, &client);
  drop->in_client = PtInRect(&client, drop->client_point);
  // Once posted, the handle belongs to the receiver; only a failed post frees it here.
  if (!PostMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
    delete drop;
    return FALSE;
  }
  return TRUE;
}

}  // namespace ui
