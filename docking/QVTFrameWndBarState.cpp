// The frame's bar layout in the profile.
#include "docking/QVTDockState.h"
#include "docking/QVTFrameWnd.h"
#include "platform/afx/WinApp.h"
#include "platform/ui/SystemMetrics.h"

namespace docking {

namespace {

// Positions are saved with the screen they were on and scaled, when read,
// to the screen of the day.
SIZE DisplaySize() { return SIZE{ui::GetSystemMetrics(ui::SM_CXSCREEN), ui::GetSystemMetrics(ui::SM_CYSCREEN)}; }

}  // namespace

BOOL QVTFrameWnd::LoadBarState(const std::string& name) {
  QVTDockState state(GetControlBarManager());
  state.SetObjectList(&m_listCreatedObjects);
  state.SetBarBaseClass(RUNTIME_CLASS(QVTControlBar));
  state.SetCurrentScreenSize(DisplaySize());
  if (!state.LoadState(name)) return FALSE;
  // Bars made while the layout is applied look for the program's main window.
  if (afx::CWinApp* app = afx::AfxGetApp(); app && !app->m_pMainWnd) app->m_pMainWnd = this;
  return SetDockState(state);
}

BOOL QVTFrameWnd::SaveBarState(const std::string& name) {
  QVTDockState state(GetControlBarManager());
  state.SetCurrentScreenSize(DisplaySize());
  if (!GetDockState(state)) return FALSE;
  state.CleanUpBarLists();
  return state.SaveState(name);
}

BOOL QVTFrameWnd::SetDockState(QVTDockState& state) { return state.SetDockState(this); }

BOOL QVTFrameWnd::GetDockState(QVTDockState& state) { return state.GetDockState(this); }

}  // namespace docking
