// QVTCommandPlugIn: an object a frame makes by class name that sees every
// command and command update before the frame, its document frames and
// views do. Its handlers are in its own message map; a command it takes
// goes no further, any other is routed by the frame as usual. It keeps
// its settings in the settings store, under a key and a section it is
// given with the store's root, and gets the program's data with them.
#pragma once

#include <string>

#include "platform/afx/CmdTarget.h"
#include "platform/sys/SettingsStoreTypes.h"

namespace afx {
class CFrameWnd;
}

namespace docking {

class QVTCommandPlugIn : public afx::CCmdTarget {
  DECLARE_DYNAMIC(QVTCommandPlugIn)
 public:
  // Before it is attached.
  virtual void Initialize(const char* key, const char* section, sys::HKEY root, void* data);
  // FALSE refuses the frame; the frame then deletes the plug-in.
  virtual ui::BOOL Attach(afx::CFrameWnd* frame);
  // The command offered first: TRUE when the plug-in took it (a handler of
  // its map ran, or, when only asked, has one).
  virtual ui::BOOL RouteCommand(ui::UINT id, int code, void* extra, afx::AFX_CMDHANDLERINFO* handler_info);

  afx::CFrameWnd* GetFrame() const { return m_pFrame; }
  const std::string& GetKey() const { return m_strKey; }
  const std::string& GetSection() const { return m_strSection; }
  sys::HKEY GetRoot() const { return m_hRoot; }
  void* GetData() const { return m_pData; }

 protected:
  afx::CFrameWnd* m_pFrame = nullptr;
  std::string m_strKey;
  std::string m_strSection;
  sys::HKEY m_hRoot = nullptr;
  void* m_pData = nullptr;
};

}  // namespace docking
