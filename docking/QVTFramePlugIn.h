// A plug-in of the framework's frame: an object the frame creates by class
// name while it creates its window (the menu bar's feature, or the bitmap
// menus when there is no menu bar), which sees the frame's messages first.
// Classes that are not built into the program are simply not found, so a
// plug-in comes with its own class and the frame never changes for it.
//
// The plug-in holds the handle of the window it is plugged into, never
// owning it. Only while plugged in does it see that window's messages; its
// handlers (OnFrameMessage) may answer one with an explicit result, and
// reach the window's default processing only when they allow it.
#pragma once

#include "platform/afx/Object.h"
#include "platform/ui/Types.h"

namespace afx {
class CWnd;
}

namespace docking {

class QVTFrameWnd;

class QVTFramePlugIn : public afx::CObject {
  DECLARE_DYNAMIC(QVTFramePlugIn)
 public:
  // FALSE refuses the frame; the frame then deletes the plug-in. The
  // plug-in accepted is plugged into the frame.
  virtual ui::BOOL Attach(QVTFrameWnd* frame);
  // The plug-in's handlers: TRUE when the plug-in handled the message;
  // `result` is then the answer unless a handler set one with SetResult.
  virtual ui::BOOL OnFrameMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT* result) {
    (void)message, (void)wParam, (void)lParam, (void)result;
    return ui::FALSE;
  }
  virtual ui::BOOL PreTranslateMessage(ui::MSG* msg) {
    (void)msg;
    return ui::FALSE;
  }
  // After the frame has initialised a popup menu.
  virtual void OnInitMenuPopup(ui::WPARAM wParam, ui::LPARAM lParam) { (void)wParam, (void)lParam; }

  // The host offers each message here first. FALSE while not plugged in;
  // otherwise the flags of the last message are cleared and the handlers
  // run. TRUE when one handled it; `result` is then the result a handler
  // set (SetResult), else the one it answered with.
  ui::BOOL OnWndMsg(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT* result);
  // The window's own default processing of a message, for a handler: only
  // while plugged in and when the handler allowed it (AllowDefault); else 0.
  ui::LRESULT DefWindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam);
  // A handler's explicit result for the message being handled.
  void SetResult(ui::LRESULT result);
  // A handler took the message: the host skips its own processing.
  void SetHandled(ui::BOOL handled = ui::TRUE) { m_bHandled = handled; }
  ui::BOOL IsHandled() const { return m_bHandled; }
  void AllowDefault(ui::BOOL allow = ui::TRUE) { m_bDefaultAllowed = allow; }

  // Plugs into a window (a null one is ignored); UnPlug lets it go and
  // returns null, so that a caller may write `window = plug_in.UnPlug()`.
  void PlugInTo(afx::CWnd* window);
  afx::CWnd* UnPlug();
  ui::BOOL IsPlugged() const { return m_bPlugged; }
  ui::HWND GetPluggedWindow() const { return m_hWnd; }

 protected:
  QVTFrameWnd* frame_ = nullptr;

 private:
  ui::HWND m_hWnd = nullptr;
  ui::BOOL m_bHandled = ui::FALSE;
  ui::BOOL m_bDefaultAllowed = ui::FALSE;
  ui::BOOL m_bResultSet = ui::FALSE;
  ui::LRESULT m_lResult = 0;
  ui::BOOL m_bPlugged = ui::FALSE;
};

}  // namespace docking
