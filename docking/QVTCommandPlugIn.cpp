/*
 * Stores the settings location (key, section, root) and the program data a plug-in is handed,
 * binds it to a frame, and offers each command to the plug-in's own message map.
 */
#include "docking/QVTCommandPlugIn.h"

namespace docking {

IMPLEMENT_DYNAMIC(QVTCommandPlugIn, afx::CCmdTarget)

void QVTCommandPlugIn::Initialize(const char* key, const char* section, sys::HKEY root, void* data) {
  // Null strings are stored as empty strings, so GetKey and GetSection always give a valid string.
  m_strKey = key ? key : "";
  m_strSection = section ? section : "";
  m_hRoot = root;
  m_pData = data;
}

ui::BOOL QVTCommandPlugIn::Attach(afx::CFrameWnd* frame) {
  m_pFrame = frame;
  return frame ? ui::TRUE : ui::FALSE;
}

ui::BOOL QVTCommandPlugIn::RouteCommand(ui::UINT id, int code, void* extra, afx::AFX_CMDHANDLERINFO* handler_info) {
  return CCmdTarget::OnCmdMsg(id, code, extra, handler_info);
}

}  // namespace docking
