// QVTFrameWnd: the framework's main frame. It has the framework's dock bars
// on its four sides, floats bars in the framework's floating frame (kept on
// the work area), docks bars at a row and column, remembers the client area
// its bars leave, can paint its own caption with a colour gradient, and
// creates its plug-ins by class name when its window is created.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "docking/QVTCaptionLayout.h"
#include "docking/QVTCommandPlugIn.h"
#include "docking/QVTControlBar.h"
#include "docking/QVTControlBarInfoExFactory.h"
#include "docking/QVTFramePlugIn.h"
#include "platform/afx/FrameWnd.h"

namespace afx {
class CCmdUI;
class CDC;
class CFont;
class CMenu;
}

namespace docking {

class QVTBmpMenuPlugIn;
class QVTDockBar;
class QVTDockState;

class QVTFrameWnd : public afx::CFrameWnd {
  DECLARE_DYNCREATE(QVTFrameWnd)
 public:
  QVTFrameWnd();
  ~QVTFrameWnd() override;

  // The class names of the menu plug-ins the frame looks for.
  static constexpr const char* kMenuBarPlugInClass = "QVTMenuBarFeature";
  static constexpr const char* kBitmapMenuPlugInClass = "QVTBmpMenuPlugIn";

  virtual QVTDockBar* NewDockBar();
  // A dock bar on every side of `dock_style` that has none yet, each
  // keeping `extra`. Throws afx::CResourceException when one cannot be made.
  void EnableDocking(DWORD dock_style, void* extra = nullptr);

  void DockControlBar(afx::CControlBar* bar, UINT dock_bar_id = 0, const RECT* rect = nullptr) override;
  void DockControlBar(afx::CControlBar* bar, afx::CDockBar* dock_bar, const RECT* rect = nullptr) override;
  void ReDockControlBar(afx::CControlBar* bar, afx::CDockBar* dock_bar, const RECT* rect) override;
  virtual void DockControlBarAt(afx::CControlBar* bar, UINT dock_bar_id, int row, int column, float share,
                                int size);
  void FloatControlBar(afx::CControlBar* bar, POINT point, DWORD style = afx::CBRS_ALIGN_TOP) override;
  void ShowControlBar(afx::CControlBar* bar, BOOL show, BOOL delay) override;
  QVTControlBar* FindControlBar(UINT id) const;

  void RecalcLayout(BOOL notify = TRUE) override;
  // Back from a preview the whole frame is drawn anew, its bars included.
  void OnSetPreviewMode(BOOL preview, afx::CPrintPreviewState* state) override;
  // The client area the bars left at the last layout.
  const RECT& GetRememberedClientRect() const { return m_rectClient; }

  // The frame's own caption. Switching it changes nothing of the frame's
  // activation: an active caption stays active.
  BOOL SetCustomCaption(BOOL on, BOOL redraw = TRUE);
  BOOL HasCustomCaption() const { return m_bCustomCaption; }
  BOOL IsCaptionActive() const { return m_bCaptionActive; }
  void SetCaptionAlignment(int alignment, BOOL redraw = TRUE);
  virtual void DrawCaption();
  virtual BOOL CreateCaptionFont(afx::CFont& font);
  virtual BOOL CreateItalicCaptionFont(afx::CFont& font);

  // Made as the platform's frame is made, with one difference: a frame
  // that has a menu bar gets no window menu; the bar shows the frame's own
  // copy of the menu `resource_id` instead. A frame made without a
  // creation context gives its bars and controls their initial update.
  BOOL LoadFrame(UINT resource_id, DWORD style = ui::WS_OVERLAPPEDWINDOW | afx::FWS_ADDTOTITLE,
                 afx::CWnd* parent = nullptr, afx::CCreateContext* context = nullptr) override;

  // Set before the window is created (before LoadFrame).
  void SetMenuBar(afx::CWnd* menu_bar) { m_pMenuBar = menu_bar; }
  afx::CWnd* GetMenuBar() const { return m_pMenuBar; }
  // The manager a saved layout asks for extension records and for bars
  // the frame lacks (the toolbar manager); not owned, may be null.
  virtual void SetControlBarManager(QVTControlBarInfoExFactory* manager) { m_pControlBarManager = manager; }
  virtual QVTControlBarInfoExFactory* GetControlBarManager() const { return m_pControlBarManager; }
  // The bar layout in the profile under `name`: loaded and applied (bars
  // a record names and the frame lacks are made, and owned by the frame),
  // or taken from the frame and saved; nothing is written when the frame
  // cannot give its layout.
  virtual BOOL LoadBarState(const std::string& name);
  virtual BOOL SaveBarState(const std::string& name);
  // A layout applied to the frame, or filled from it; a frame class may
  // add to either or refuse (FALSE).
  virtual BOOL SetDockState(QVTDockState& state);
  virtual BOOL GetDockState(QVTDockState& state);
  void EnableBitmapMenus(BOOL enable, BOOL second) {
    m_bBitmapMenus = enable;
    m_bSecondMenuOption = second;
  }
  BOOL BitmapMenusEnabled() const { return m_bBitmapMenus; }
  QVTFramePlugIn* GetMenuPlugIn() const { return m_pMenuPlugIn.get(); }

  // The frame's menus when a menu bar shows them: the frame's copy of the
  // menu resource `menu_id` while the bar shows that menu, else null.
  virtual HMENU GetMenuBarMenu(UINT menu_id) const;
  // A hook for frame classes, with whatever meaning they give its
  // arguments; the framework never calls it and the frame does nothing.
  virtual void OnFrameExtension(UINT code, ui::WPARAM wParam, ui::LPARAM lParam) { (void)code, (void)wParam, (void)lParam; }
  // Its popup at `position`; null when there is none.
  HMENU GetMenuBarSubMenu(UINT menu_id, int position) const;
  // The menu the frame shows: the menu bar's current one, or without a
  // menu bar the window's own.
  virtual HMENU GetFrameMenu() const;
  // As the window's menu to callers that change items: with a menu bar the
  // one it shows (null when it shows none), so that they reach that one.
  afx::CMenu* GetMenu() const;
  // The menu bar shows the menu `menu_id`: the frame's copies of the menus
  // shown before go (a handle taken from them is no longer valid), a fresh
  // copy of this one takes their place, and the frame is laid out again.
  // FALSE, and nothing changes, without a menu bar, for the menu the frame
  // switched to last, or for a menu the bar has not loaded.
  virtual BOOL SwitchMenuBarMenu(UINT menu_id);
  // The menu LoadFrame or SwitchMenuBarMenu gave the menu bar last.
  UINT GetMenuBarMenuId() const { return m_nMenuBarMenuId; }

  // Images for the commands of the frame's bitmap menus, handed as they are
  // to the bitmap-menu plug-in (and so to the image store it shares with
  // the toolbars): a toolbar resource's images for its buttons, a bitmap
  // resource's images for the listed commands, or bitmaps the caller keeps.
  // FALSE when the frame has no menu plug-in (it was made with neither a
  // menu bar nor bitmap menus).
  BOOL AddMenuToolBarResource(UINT resource, UINT large_resource, BOOL map_colours);
  BOOL AddMenuBitmap(UINT resource, UINT large_resource, const UINT* ids, int count, BOOL map_colours);
  BOOL AddMenuBitmapHandles(HBITMAP normal, HBITMAP large, const UINT* ids, int count);

  // The toolkit's workspace commands. The frame takes them, so that they
  // never reach a view, a document or the program, and its update
  // handlers leave their buttons and items as they are.
  static constexpr UINT kWorkspaceCommands[] = {43007, 43008, 43009, 43012, 43013, 43014};
  static constexpr UINT kFirstWorkspaceRangeCommand = 43031;
  static constexpr UINT kLastWorkspaceRangeCommand = 43039;

  LRESULT WindowProc(UINT message, ui::WPARAM wParam, ui::LPARAM lParam) override;
  BOOL PreTranslateMessage(ui::MSG* msg) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, afx::AFX_CMDHANDLERINFO* handler_info) override;

  // The plug-in that sees the frame's commands first, made from its class
  // (which must derive from QVTCommandPlugIn), given its settings key and
  // section below HKEY_CURRENT_USER and the program's `data`, and
  // attached. It replaces the one before. Null for no class, a class of
  // another kind or a plug-in that refuses the frame.
  virtual QVTCommandPlugIn* CreateCommandPlugIn(const char* key, const char* section,
                                                const afx::CRuntimeClass* plug_in_class, void* data);
  QVTCommandPlugIn* GetCommandPlugIn() const { return m_pCommandPlugIn.get(); }

  int OnCreate(ui::CREATESTRUCT* create);
  void OnClose();
  BOOL m_bClosing = FALSE;
  // While a modal dialog idles: a pending layout runs when the toolbar
  // manager keeps the frame enabled for its dialog (configuration mode).
  virtual LRESULT OnEnterIdle(ui::WPARAM why, ui::LPARAM window);
  // The frame's toolbar manager is customising the toolbars (its dialog up).
  BOOL IsCustomizing() const;
  // The help context of the menu bar's button `index` in help mode.
  static DWORD MenuBarHelpId(int index);

 protected:
  // In help mode a click on the menu bar names a title's help, or goes to
  // the bar when it hits no title.
  BOOL ProcessHelpMsg(ui::MSG& msg, DWORD* context) override;
  // Where the frame's own caption lies, in window coordinates.
  RECT CustomCaptionRect() const;
  static QVTCaptionLayout::Metrics CaptionMetrics();
  // The window's icon stretched into the caption's icon box.
  void DrawCaptionIcon(afx::CDC& dc, RECT box);
  LRESULT OnNcPaint(ui::WPARAM wParam, ui::LPARAM lParam);
  LRESULT OnNcActivate(ui::WPARAM wParam, ui::LPARAM lParam);
  LRESULT OnSetText(ui::WPARAM wParam, ui::LPARAM lParam);
  LRESULT OnSetMessageString(ui::WPARAM wParam, ui::LPARAM lParam);
  LRESULT OnNcHitTest(ui::WPARAM wParam, ui::LPARAM lParam);
  void OnEnable(BOOL enable);
  // The command plug-in offered this frame's commands: its own, else that
  // of the top-level frame it lies in.
  QVTCommandPlugIn* RoutingCommandPlugIn() const;
  BOOL RouteToCommandPlugIn(UINT id, int code, void* extra, afx::AFX_CMDHANDLERINFO* handler_info);
  // The plug-in of that class, attached; null when the class is not built in.
  std::unique_ptr<QVTFramePlugIn> CreatePlugIn(const char* class_name);
  // The menu plug-in's part that draws popups with images; null without one.
  QVTBmpMenuPlugIn* GetBitmapMenuPlugIn() const;
  void OnWorkspaceCommand() {}
  BOOL OnWorkspaceCommandInRange(UINT) { return TRUE; }
  void OnUpdateWorkspaceCommand(afx::CCmdUI*) {}

  BOOL m_bNewShell = TRUE;
  RECT m_rectClient{};
  int m_nCaptionAlignment = 0;
  BOOL m_bCustomCaption = FALSE;
  BOOL m_bCaptionActive = FALSE;
  afx::CWnd* m_pMenuBar = nullptr;
  QVTControlBarInfoExFactory* m_pControlBarManager = nullptr;
  // Bars a loaded layout made by class name.
  std::vector<std::unique_ptr<afx::CObject>> m_listCreatedObjects;
  BOOL m_bBitmapMenus = FALSE;
  BOOL m_bSecondMenuOption = FALSE;
  std::unique_ptr<QVTCommandPlugIn> m_pCommandPlugIn;
  std::unique_ptr<QVTFramePlugIn> m_pMenuPlugIn;
  // The copies GetMenuBarMenu hands out, by resource id: the one LoadFrame
  // or SwitchMenuBarMenu made, and those of menus the bar was switched to
  // directly, loaded on first use.
  mutable std::map<UINT, HMENU> m_menuBarMenus;
  UINT m_nMenuBarMenuId = 0;
  void DestroyMenuBarMenus();

  // A colour change reaches the shared drawing data and every bar, docked
  // or floating, not only the top-level windows.
  LRESULT OnSysColorChange(ui::WPARAM wParam, ui::LPARAM lParam);

  DECLARE_MESSAGE_MAP()
};

}  // namespace docking
