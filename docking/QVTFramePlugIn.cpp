/*
 * Attach records the frame and plugs into its window; from then on the host passes each message
 * through OnWndMsg, which clears the per-message flags, runs OnFrameMessage and lets a SetResult
 * override the answer. DefWindowProc reaches the window only while plugged in and allowed, and
 * UnPlug drops the handle.
 */
#include "docking/QVTFramePlugIn.h"

#include "docking/QVTFrameWnd.h"
#include "platform/ui/Window.h"

namespace docking {

IMPLEMENT_DYNAMIC(QVTFramePlugIn, afx::CObject)

ui::BOOL QVTFramePlugIn::Attach(QVTFrameWnd* frame) {
  frame_ = frame;
  PlugInTo(frame);
  return ui::TRUE;
}

ui::BOOL QVTFramePlugIn::OnWndMsg(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT* result) {
  if (!m_bPlugged) return ui::FALSE;
  // Reset for each message, so an AllowDefault or SetResult made for one message never applies to
  // the next.
  m_bHandled = ui::FALSE;
  m_bDefaultAllowed = ui::FALSE;
  m_bResultSet = ui::FALSE;
  ui::LRESULT answered = 0;
  if (OnFrameMessage(message, wParam, lParam, &answered)) m_bHandled = ui::TRUE;
  // A handler's explicit result wins over what the dispatch answered, and
  // is used once.
  if (m_bResultSet) {
    answered = m_lResult;
    m_bResultSet = ui::FALSE;
  }
  if (result) *result = answered;
  return m_bHandled;
}

ui::LRESULT QVTFramePlugIn::DefWindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
  // Without a handle there is no window to pass the message on to.
  if (!m_bPlugged || !m_bDefaultAllowed || !m_hWnd) return 0;
  return ui::DefWindowProc(m_hWnd, message, wParam, lParam);
}

void QVTFramePlugIn::SetResult(ui::LRESULT result) {
  m_bResultSet = ui::TRUE;
  m_lResult = result;
}

void QVTFramePlugIn::PlugInTo(afx::CWnd* window) {
  if (!window) return;
  m_hWnd = window->m_hWnd;
  m_bPlugged = ui::TRUE;
}

afx::CWnd* QVTFramePlugIn::UnPlug() {
  m_bPlugged = ui::FALSE;
  m_hWnd = nullptr;
  return nullptr;
}

}  // namespace docking
