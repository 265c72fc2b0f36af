/*
 * Looks after the customisable toolbars of one frame. It keeps default bar definitions, makes bars
 * of a settable runtime class, and joins each bar to itself, the shared image store and the
 * optional owner window before docking it. Bars are never kept in a list: each call finds them
 * again by scanning the frame's control bars. Setting changes come back through the Apply methods,
 * which restyle every bar. Both LoadState overloads run AttachToolBars afterwards, so restored
 * bars are joined and empty defined bars are refilled.
 */
#include "docking/QVTToolBarManager.h"

#include <algorithm>

#include "docking/QVTControlBarInfo.h"
#include "docking/QVTCustomToolBar.h"
#include "docking/QVTCustomToolBarInfoEx.h"
#include "docking/QVTFrameWnd.h"
#include "platform/afx/DockBar.h"
#include "platform/afx/DockContext.h"
#include "platform/ui/ImageResources.h"
#include "platform/ui/NonClient.h"

namespace docking {

IMPLEMENT_DYNAMIC(QVTToolBarManager, CObject)

QVTToolBarManager::QVTToolBarManager(afx::CFrameWnd* frame, afx::CWnd* owner)
    : frame_(frame), owner_(owner), settings_(this), store_(new QVTBmpMgr) {
  // The frame's saved layout asks this manager for the toolbars it lacks.
  if (auto* framework_frame = dynamic_cast<QVTFrameWnd*>(frame)) framework_frame->SetControlBarManager(this);
}

QVTToolBarManager::~QVTToolBarManager() {
  // The frame's pointer is cleared only while it still names this manager, so a manager registered
  // on the frame later keeps its place.
  if (auto* framework_frame = dynamic_cast<QVTFrameWnd*>(frame_);
      framework_frame && framework_frame->GetControlBarManager() == this)
    framework_frame->SetControlBarManager(nullptr);
  // Bars that outlive the manager keep the store through their own share.
  for (QVTCustomToolBar* bar : GetToolBars())
    if (bar->GetManager() == this) bar->SetManager(nullptr);
  // Released last, once no bar still points back at the manager.
  store_->Release();
}

// Registered on the first call only and kept in a function-local static, so every manager and
// every receiver sees the same message id.
UINT QVTToolBarManager::BarNotifyMessage() {
  static const UINT message = ui::RegisterWindowMessage("WM_BARNOTIFY");
  return message;
}

// Definitions are appended in call order. That is the order CreateDefaultToolBars makes bars in
// and GiveDefinedButtonsWhenEmpty searches in. A null list or a count of zero or less gives a
// definition with no buttons.
void QVTToolBarManager::AddDefaultToolBarDefinition(UINT barId, const std::string& title, int count, const UINT* ids,
                                                    DWORD alignStyle, UINT dockBarId, UINT dockNextToId, BOOL docked,
                                                    BOOL visible) {
  Definition definition;
  definition.barId = barId;
  definition.title = title;
  if (ids && count > 0) definition.ids.assign(ids, ids + count);
  definition.alignStyle = alignStyle;
  definition.dockBarId = dockBarId;
  definition.dockNextToId = dockNextToId;
  definition.docked = docked;
  definition.visible = visible;
  definitions_.push_back(std::move(definition));
}

BOOL QVTToolBarManager::AddDefaultToolBarDefinition(UINT barId, const std::string& title, UINT toolbarResource,
                                                    DWORD alignStyle, UINT dockBarId, UINT dockNextToId, BOOL docked,
                                                    BOOL visible) {
  const ui::ToolbarResource* toolbar = ui::FindToolbarResource(toolbarResource);
  if (!toolbar) return FALSE;
  // Kept by the definition itself, so the resource's list need not outlive it.
  const std::vector<UINT> ids(toolbar->items.begin(), toolbar->items.end());
  AddDefaultToolBarDefinition(barId, title, static_cast<int>(ids.size()), ids.data(), alignStyle, dockBarId,
                              dockNextToId, docked, visible);
  return TRUE;
}

BOOL QVTToolBarManager::LoadToolBarResource(UINT id, UINT largeId) { return store_->AddToolBarResource(id, largeId, TRUE); }

BOOL QVTToolBarManager::AddBitmap(UINT resource, UINT largeResource, const UINT* ids, int count) {
  return store_->AddBitmap(resource, largeResource, ids, count, TRUE);
}

BOOL QVTToolBarManager::AddBitmapHandles(HBITMAP normal, HBITMAP large, const UINT* ids, int count) {
  return store_->AddBitmapHandles(normal, large, ids, count);
}

// Rebuilt on every call from the frame's bar list; the dynamic_cast drops control bars of other
// kinds. A null frame gives an empty list.
std::vector<QVTCustomToolBar*> QVTToolBarManager::GetToolBars() const {
  std::vector<QVTCustomToolBar*> bars;
  if (!frame_) return bars;
  for (afx::CControlBar* bar : frame_->GetControlBars())
    if (auto* toolbar = dynamic_cast<QVTCustomToolBar*>(bar)) bars.push_back(toolbar);
  return bars;
}

// Bars without a window are skipped, because their control id is read from the window. The first
// bar with a matching id wins.
QVTCustomToolBar* QVTToolBarManager::GetToolBar(UINT id) const {
  for (QVTCustomToolBar* bar : GetToolBars())
    if (bar->m_hWnd && static_cast<UINT>(bar->GetDlgCtrlID()) == id) return bar;
  return nullptr;
}

// Runs before CreateEx in both MakeToolBar and CreateMenuBar, so the bar already has its manager
// and image store while it is being created.
void QVTToolBarManager::Join(QVTCustomToolBar* bar) {
  // A manager made for another window than its frame sends the bars'
  // commands and notifications there.
  if (owner_) bar->SetOwner(owner_);
  bar->SetManager(this);
  bar->SetBmpMgr(store_);
}

const afx::CRuntimeClass* QVTToolBarManager::GetToolBarClass() const {
  return toolbarClass_ ? toolbarClass_ : RUNTIME_CLASS(QVTCustomToolBar);
}

QVTCustomToolBar* QVTToolBarManager::MakeToolBar(UINT id, const std::string& title) {
  if (!frame_) return nullptr;
  // The class may yield an object that is not a customisable toolbar; that object is deleted and
  // nothing is made.
  afx::CObject* made = GetToolBarClass()->CreateObject();
  auto* bar = dynamic_cast<QVTCustomToolBar*>(made);
  if (!bar) {
    delete made;
    return nullptr;
  }
  Join(bar);
  if (!bar->CreateEx(settings_.BarExStyle(), frame_, settings_.BarStyle(), id, title.c_str())) {
    delete bar;
    return nullptr;
  }
  // Auto-delete is set only after creation succeeds, so the failure path's delete is the only one
  // for a bar that never got a window.
  bar->m_bAutoDelete = TRUE;
  bar->RecalcButtonSizes();
  return bar;
}

void QVTToolBarManager::SetMenuBarButtons(int count, const UINT* ids) {
  menuBarIds_.clear();
  if (ids && count > 0) menuBarIds_.assign(ids, ids + count);
}

QVTCustomToolBar* QVTToolBarManager::CreateMenuBar(UINT barId) {
  auto* frame = dynamic_cast<QVTFrameWnd*>(frame_);
  auto* bar = frame ? dynamic_cast<QVTCustomToolBar*>(frame->GetMenuBar()) : nullptr;
  // A menu bar that already has a window gives null, so a second call neither creates nor docks it
  // again. On failure the bar is not deleted, because it belongs to the frame.
  if (!bar || bar->m_hWnd) return nullptr;
  Join(bar);
  if (!bar->CreateEx(settings_.BarExStyle(), frame_, settings_.BarStyle(), barId, kMenuBarTitle)) return nullptr;
  bar->RecalcButtonSizes();
  if (!menuBarIds_.empty()) bar->SetButtons(menuBarIds_.data(), static_cast<int>(menuBarIds_.size()));
  bar->EnableDocking(afx::CBRS_ALIGN_ANY);
  // The menu comes first: row -1 is a new row before the top's first.
  frame->DockControlBarAt(bar, afx::AFX_IDW_DOCKBAR_TOP, -1, 0, 1.0F, bar->m_szHorz.cy);
  return bar;
}

BOOL QVTToolBarManager::CreateDefaultToolBars() {
  if (!frame_) return FALSE;
  // Its result is ignored: a frame with no menu bar still gets its default toolbars.
  CreateMenuBar();
  std::vector<QVTCustomToolBar*> made;
  for (const Definition& definition : definitions_) {
    QVTCustomToolBar* bar = MakeToolBar(definition.barId, definition.title);
    // The break leaves `made` as a prefix of the definitions, so made[i] always pairs with
    // definitions_[i] in the second loop.
    if (!bar) break;
    bar->SetButtons(definition.ids.data(), static_cast<int>(definition.ids.size()));
    bar->EnableDocking(definition.alignStyle);
    const afx::CControlBar* neighbour = definition.dockNextToId ? frame_->GetControlBar(definition.dockNextToId) : nullptr;
    if (neighbour && neighbour->m_hWnd) {
      // The layout is brought up to date first so the neighbour's window rectangle is current
      // before it is read.
      frame_->RecalcLayout(TRUE);
      RECT rect;
      neighbour->GetWindowRect(&rect);
      const bool along = definition.dockBarId == afx::AFX_IDW_DOCKBAR_TOP || definition.dockBarId == afx::AFX_IDW_DOCKBAR_BOTTOM;
      // The rectangle moves one pixel along the dock bar: x for top and bottom, y for left and
      // right. It then starts inside the neighbour's row, just past its leading edge.
      ui::OffsetRect(&rect, along ? 1 : 0, along ? 0 : 1);
      frame_->DockControlBar(bar, definition.dockBarId, &rect);
    } else {
      frame_->DockControlBar(bar, definition.dockBarId);
    }
    made.push_back(bar);
  }
  frame_->RecalcLayout(TRUE);
  for (std::size_t i = 0; i < made.size(); ++i) {
    // Hiding and floating wait until after the final layout, so every bar has already been docked
    // once. ToggleDocking turns a docked bar into a floating one.
    if (!definitions_[i].visible) frame_->ShowControlBar(made[i], FALSE, FALSE);
    if (!definitions_[i].docked && made[i]->m_pDockContext) made[i]->m_pDockContext->ToggleDocking();
  }
  // TRUE only when every definition gave a bar. For example, 3 definitions with the second failing
  // give a count of 1, which is FALSE.
  return made.size() == definitions_.size();
}

void QVTToolBarManager::AttachToolBars() {
  const std::vector<QVTCustomToolBar*> bars = GetToolBars();
  bool refilled = false;
  for (QVTCustomToolBar* bar : bars) {
    Join(bar);
    // The call comes before `||`, so it runs for every bar even after one has already been
    // refilled.
    refilled = GiveDefinedButtonsWhenEmpty(*bar) || refilled;
    if (bar->m_hWnd) bar->Invalidate();
  }
  // With no bars at all, CreateDefaultToolBars makes the menu bar as well. Otherwise the layout is
  // redone only when a menu bar was made now or some bar got buttons.
  if (bars.empty()) CreateDefaultToolBars();
  else if (CreateMenuBar() || refilled) frame_->RecalcLayout(TRUE);
}

bool QVTToolBarManager::GiveDefinedButtonsWhenEmpty(QVTCustomToolBar& bar) const {
  // The layout gives each bar the buttons of its saved list. A list that
  // reads as empty, or holds nothing that could be a command (a damaged or
  // hand-edited settings file), leaves the bar with none, and an empty bar
  // is saved empty again at every close: the program's own bar would be
  // lost for good. Only a list whose saved count says it was empty when
  // saved is the user's choice, and that one stays empty.
  if (bar.GetButtonCount() != 0 || !bar.m_hWnd || bar.WasEmptiedOnPurpose()) return false;
  // The first definition with this id and a non-empty list is used. A definition with an empty
  // list is passed over, so a later one for the same id can still fill the bar.
  const auto id = static_cast<UINT>(bar.GetDlgCtrlID());
  for (const Definition& definition : definitions_) {
    if (definition.barId != id || definition.ids.empty()) continue;
    bar.SetButtons(definition.ids.data(), static_cast<int>(definition.ids.size()));
    // A floating bar's small frame takes the new size here; a docked one
    // takes it with the main frame's layout.
    if (bar.IsFloating())
      if (afx::CFrameWnd* floating = bar.GetParentFrame()) floating->RecalcLayout(TRUE);
    return true;
  }
  return false;
}

QVTCustomToolBar* QVTToolBarManager::CreateNewToolBar(const char* title) {
  // Only bars that have windows count as taken, since the id is read from the window.
  std::vector<UINT> used;
  for (QVTCustomToolBar* bar : GetToolBars())
    if (bar->m_hWnd) used.push_back(static_cast<UINT>(bar->GetDlgCtrlID()));
  const UINT id = QVTToolBarManagerSettings::NewBarId(used);
  if (!id) return nullptr;
  // The default name counts from the first id: 0xE820 gives "ToolBar1" and 0xE821 gives
  // "ToolBar2".
  const std::string name = title ? std::string(title) : "ToolBar" + std::to_string(id - 0xE81F);
  QVTCustomToolBar* bar = MakeToolBar(id, name);
  if (!bar) return nullptr;
  // The new bar copies the manager's current customise mode so it behaves like the bars that
  // already exist. Docking is only enabled here; the bar is not docked.
  bar->SetCustomizeMode(customize_);
  bar->EnableDocking(afx::CBRS_ALIGN_ANY);
  return bar;
}

void QVTToolBarManager::SetCustomizeMode(BOOL on) {
  // Repeating the current mode is a no-op, so the bars are not walked again.
  if (on == customize_) return;
  customize_ = on;
  for (QVTCustomToolBar* bar : GetToolBars()) bar->SetCustomizeMode(on);
}

void QVTToolBarManager::EnterConfigMode() {
  if (config_ || !frame_ || !frame_->m_hWnd) return;
  config_ = TRUE;
  ui::EnableWindow(frame_->m_hWnd, TRUE);
  // Only the frame's direct children are walked. Children that are already disabled are skipped,
  // so ExitConfigMode never enables a window it did not disable. Dock bars stay enabled so the
  // toolbars inside them can still be used.
  for (HWND child = ui::GetWindow(frame_->m_hWnd, ui::GW_CHILD); child; child = ui::GetWindow(child, ui::GW_HWNDNEXT)) {
    if (!ui::IsWindowEnabled(child)) continue;
    if (dynamic_cast<afx::CDockBar*>(afx::CWnd::FromHandlePermanent(child))) continue;
    ui::EnableWindow(child, FALSE);
    disabled_.push_back(child);
  }
}

void QVTToolBarManager::ExitConfigMode() {
  if (!config_) return;
  config_ = FALSE;
  if (frame_ && frame_->m_hWnd) ui::EnableWindow(frame_->m_hWnd, FALSE);  // the dialog is still up
  // A child destroyed while the dialog was up is skipped by the IsWindow check.
  for (HWND child : disabled_)
    if (ui::IsWindow(child)) ui::EnableWindow(child, TRUE);
  disabled_.clear();
}

BOOL QVTToolBarManager::GetCommandButtonRect(RECT* rect) const {
  // The rectangle may be null when the caller only wants to know whether a command is being sent.
  if (!commandRect_->valid) return FALSE;
  if (rect) *rect = commandRect_->rect;
  return TRUE;
}

RECT QVTToolBarManager::GetNoDropRect() const {
  RECT rect{0, 0, 0, 0};
  // Without a window the rectangle stays all zeros.
  if (noDrop_ && noDrop_->m_hWnd) noDrop_->GetWindowRect(&rect);
  return rect;
}

void QVTToolBarManager::AddNotifyWnd(afx::CWnd* wnd) {
  // Null windows and windows already in the list are ignored, so each receiver hears a
  // notification once.
  if (wnd && std::find(notify_.begin(), notify_.end(), wnd) == notify_.end()) notify_.push_back(wnd);
}

void QVTToolBarManager::RemoveNotifyWnd(afx::CWnd* wnd) { std::erase(notify_, wnd); }

void QVTToolBarManager::Notify(UINT barId, UINT code) const {
  const std::vector<afx::CWnd*> receivers = notify_;  // a receiver may leave while it is told
  // Each send is synchronous, and receivers whose window is gone are skipped.
  for (afx::CWnd* wnd : receivers)
    if (wnd->m_hWnd) wnd->SendMessage(BarNotifyMessage(), barId, code);
}

BOOL QVTToolBarManager::LoadState(const std::string& prefix) {
  const BOOL loaded = settings_.LoadState(prefix);
  // Attaching runs even when loading failed, so the bars still join the manager, or the defaults
  // are made.
  AttachToolBars();
  return loaded;
}

BOOL QVTToolBarManager::SaveState(const std::string& prefix) const { return settings_.SaveState(prefix); }

BOOL QVTToolBarManager::LoadState(QVTPersistentTreeNode* node) {
  const BOOL loaded = settings_.LoadState(node);
  AttachToolBars();
  return loaded;
}

BOOL QVTToolBarManager::SaveState(QVTPTNFactory* factory, QVTPersistentTreeNode* parent) const {
  return settings_.SaveState(factory, parent);
}

QVTCustomToolBar* QVTToolBarManager::BarFromRect(const RECT& screen) const {
  std::vector<QVTCustomToolBar*> found;
  for (QVTCustomToolBar* bar : GetToolBars()) {
    if (!bar->m_hWnd || !ui::IsWindowVisible(bar->m_hWnd)) continue;
    RECT rect, overlap;
    // A floating bar is measured by its root window, the small frame around it, so a drop on that
    // frame's caption still finds the bar.
    ui::GetWindowRect(bar->IsFloating() ? ui::GetAncestor(bar->m_hWnd, ui::GA_ROOT) : bar->m_hWnd, &rect);
    if (ui::IntersectRect(&overlap, &rect, &screen)) found.push_back(bar);
  }
  if (found.size() <= 1) return found.empty() ? nullptr : found.front();
  // Docked bars are dropped only while more than one candidate remains. With three docked hits d1,
  // d2, d3, d1 and d2 are erased, and d3, the last in list order, is returned.
  for (auto it = found.begin(); it != found.end() && found.size() > 1;) {
    if (!(*it)->IsFloating()) it = found.erase(it);
    else ++it;
  }
  if (found.size() == 1) return found.front();
  // Top-level windows are walked from the topmost down, and the first remaining floating bar whose
  // root matches wins. The result is null when none matches.
  for (HWND top = ui::GetTopWindow(nullptr); top; top = ui::GetWindow(top, ui::GW_HWNDNEXT))
    for (QVTCustomToolBar* bar : found)
      if (ui::GetAncestor(bar->m_hWnd, ui::GA_ROOT) == top) return bar;
  return nullptr;
}

UINT QVTToolBarManager::GetBarTypeID(const afx::CControlBar* bar) const {
  const auto* toolbar = dynamic_cast<const QVTCustomToolBar*>(bar);
  // 0 for any control bar that is not a customisable toolbar.
  if (!toolbar) return 0;
  return toolbar->IsMenuBar() ? QVTControlBarInfo::kMenuBarTypeID : QVTControlBarInfo::kCustomToolBarTypeID;
}

std::unique_ptr<QVTControlBarInfoEx> QVTToolBarManager::CreateBarInfoEx(QVTControlBarInfo* info) {
  if (!info || (info->m_nTypeID != QVTControlBarInfo::kCustomToolBarTypeID &&
                info->m_nTypeID != QVTControlBarInfo::kMenuBarTypeID))
    return nullptr;
  // Both the menu bar and ordinary toolbars get the same extra-info type.
  return std::make_unique<QVTCustomToolBarInfoEx>();
}

QVTCustomToolBar* QVTToolBarManager::CreateBar(UINT typeId, UINT barId) {
  // The menu bar is the frame's own: a layout only says where it goes.
  if (typeId == QVTControlBarInfo::kMenuBarTypeID) return CreateMenuBar(barId);
  if (typeId != QVTControlBarInfo::kCustomToolBarTypeID) return nullptr;
  // The title is left empty; docking is enabled on every side.
  QVTCustomToolBar* bar = MakeToolBar(barId, "");
  if (bar) bar->EnableDocking(afx::CBRS_ALIGN_ANY);
  return bar;
}

afx::CControlBar* QVTToolBarManager::CreateBar(QVTControlBarInfo* info) {
  return info ? CreateBar(info->m_nTypeID, info->m_nBarID) : nullptr;
}

void QVTToolBarManager::ApplyToolTips(BOOL on) {
  for (QVTCustomToolBar* bar : GetToolBars()) {
    const DWORD style = bar->GetBarStyle();
    // The flag is set or cleared on each bar, and every other style bit is kept.
    bar->SetBarStyle(on ? (style | QVTToolBarManagerSettings::kToolTipsStyle) : (style & ~QVTToolBarManagerSettings::kToolTipsStyle));
  }
}

void QVTToolBarManager::ApplyFlyBy(BOOL on) {
  for (QVTCustomToolBar* bar : GetToolBars()) {
    const DWORD style = bar->GetBarStyle();
    bar->SetBarStyle(on ? (style | QVTToolBarManagerSettings::kFlyByStyle) : (style & ~QVTToolBarManagerSettings::kFlyByStyle));
  }
}

void QVTToolBarManager::ApplyCoolLook(BOOL on, DWORD exStyleBits) {
  for (QVTCustomToolBar* bar : GetToolBars()) {
    bar->ModifyBarStyleEx(on ? 0 : exStyleBits, on ? exStyleBits : 0, FALSE);
    // Only a change involving the cool-look bit repaints the bars. The frame's layout is delayed
    // once for all of them.
    if ((exStyleBits & QVT_TBSTYLE_COOLLOOK) && bar->m_hWnd) bar->Invalidate();
  }
  if (frame_) frame_->DelayRecalcLayout(TRUE);
}

void QVTToolBarManager::ApplyLargeButtons(BOOL large) {
  // The image set is switched first so that RecalcButtonSizes measures the new images. Floating
  // frames are laid out at once; docked bars follow the main frame's delayed layout.
  store_->SetUseNormalImages(!large);
  const std::vector<QVTCustomToolBar*> bars = GetToolBars();
  for (QVTCustomToolBar* bar : bars) {
    bar->RecalcButtonSizes();
    if (bar->IsFloating())
      if (afx::CFrameWnd* floating = bar->GetParentFrame()) floating->RecalcLayout(TRUE);
  }
  if (!bars.empty() && frame_) frame_->DelayRecalcLayout(TRUE);
}

}  // namespace docking
