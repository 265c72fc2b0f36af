// QVTControlBar: the base of the framework's bars. Beyond the plain control
// bar it remembers a size for each of horizontal docking, vertical docking
// and floating, carries its share of a dock row, draws its own gripper with
// a close button, offers "Allow Docking" and "Hide" on its context menu and
// keeps child windows laid out inside its borders.
//
// Extended bit 0x4 means "sizable": the bar shares a dock row with the other
// sizable bars by proportion, with splitters between them, and floats in a
// frame with the thick frame (WS_THICKFRAME and the mini-frame bit, 0x40400)
// that the user resizes. Toolbars never carry it: they are laid out in rows
// of their own at their own size and float at least at the minimum floating
// width.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "docking/QVTBarInsideRect.h"
#include "docking/QVTBarStyles.h"
#include "docking/QVTBarToolTip.h"
#include "docking/QVTGripperInfo.h"
#include "platform/afx/ControlBar.h"
#include "platform/afx/ToolTipCtrl.h"

namespace docking {

class QVTControlBarInfo;

using afx::CDC;
using afx::CFrameWnd;
using ui::BOOL;
using ui::DWORD;
using ui::FALSE;
using ui::HMENU;
using ui::LRESULT;
using ui::TRUE;
using ui::POINT;
using ui::RECT;
using ui::SIZE;
using ui::UINT;

// Extended style bits beyond those the layout reads (QVTBarStyles.h).
constexpr DWORD QVT_BARSTYLE_CONTEXTMENU = 0x1;
// Child windows keep their proportional place and size when the bar is resized.
constexpr DWORD QVT_BARSTYLE_CHILD_LAYOUT = 0x2;
constexpr DWORD QVT_BARSTYLE_DARK_BORDERS = 0x8;
// Children and the erased background keep the inner margins free.
constexpr DWORD QVT_BARSTYLE_INNER_MARGINS = 0x10;
constexpr DWORD QVT_BARSTYLE_FILL_CHILD = 0x40;
constexpr DWORD QVT_BARSTYLE_CLOSE_BUTTON = 0x400;
constexpr DWORD QVT_BARSTYLE_EXPAND_BUTTON = 0x800;

// Tool ids and tip strings of the gripper's buttons.
constexpr UINT kCloseButtonTool = 1024;
constexpr UINT kExpandButtonTool = 2048;
constexpr UINT IDS_QVT_CLOSE_TIP = 20655;
constexpr UINT IDS_QVT_EXPAND_TIP = 20657;
constexpr UINT IDS_QVT_CONTRACT_TIP = 20658;

// The context menu's commands.
constexpr UINT ID_QVT_ALLOW_DOCKING = 43040;
constexpr UINT ID_QVT_HIDE_BAR = 43041;
constexpr UINT ID_QVT_FLOAT_IN_MAIN_WINDOW = 43042;
// Sent to the docking frame while the context menu is built (the bar in
// wParam, the menu in lParam), so that the frame can add its own items.
constexpr UINT WM_QVT_EXTEND_BAR_MENU = ui::WM_USER + 13567;

class QVTControlBar : public afx::CControlBar {
  DECLARE_DYNCREATE(QVTControlBar)
 public:
  QVTControlBar();

  static constexpr SIZE kDefaultSize{300, 180};

  // CreateEx with the bar's own window class and an empty rectangle (the
  // frame's layout places the bar).
  virtual BOOL Create(afx::CWnd* parent, const char* window_name, DWORD style, DWORD ex_style, UINT id,
                      afx::CCreateContext* context = nullptr);
  // The bar style is the CBRS_ALL part of `style`, the window gets the
  // rest; `context` reaches the window as its creation parameter. A null
  // class name is the bar's own class.
  virtual BOOL CreateEx(const char* class_name, const char* window_name, UINT id, DWORD style, DWORD ex_style,
                        const RECT& rect, afx::CWnd* parent, afx::CCreateContext* context = nullptr);

  DWORD GetBarStyleEx() const { return m_dwExStyle; }
  // Switches the floating frame between the thin and the thick frame when
  // "sizable" changes.
  void SetBarStyleEx(DWORD ex_style, BOOL redraw = TRUE);
  void ModifyBarStyleEx(DWORD remove, DWORD add, BOOL redraw = TRUE) {
    SetBarStyleEx((m_dwExStyle & ~remove) | add, redraw);
  }
  bool IsSizable() const { return (m_dwExStyle & QVT_BARSTYLE_SIZABLE) != 0; }

  float GetPctWidth() const { return m_fPctWidth; }
  void SetPctWidth(float share) { m_fPctWidth = share; }
  float m_fSavedPctWidth = 1.0f;

  SIZE CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
  SIZE CalcDynamicLayout(int length, DWORD mode) override;
  // The gripper counts while the bar is docked.
  void CalcInsideRect(RECT& rect, BOOL horizontal) const override;
  // For a layout the bar is not in yet, or no longer: `with_gripper` says
  // whether it is a docked one, so that a floating layout worked out while
  // the bar is still docked keeps no room for a gripper it will not have,
  // and a docked one worked out while it floats has that room.
  void CalcInsideRect(RECT& rect, BOOL horizontal, BOOL with_gripper) const;
  // The client rectangle less the gripper or the inner margins.
  void GetInsideRect(RECT& rect) const;
  afx::CDockContext* NewDockContext() override;
  void DoPaint(CDC* dc) override;
  void DrawBorders(CDC* dc, RECT& rect) override;

  // The bar's part of a saved layout: id, visibility, place, sizes,
  // styles, share of its row, its dock context's memory and, through the
  // hooks, a derived bar's own extension record.
  virtual void GetBarInfoEx(QVTControlBarInfo* info);
  // Takes a record back: sizes, styles and the dock context's memory; the
  // window shown or hidden as the record says.
  virtual void SetBarInfo(const QVTControlBarInfo& info, afx::CFrameWnd* frame);
  virtual void GetBarInfoExHook(QVTControlBarInfo*) {}
  virtual void SetBarInfoExHook(const QVTControlBarInfo&) {}

  // Notifications around docking, floating and floating as a document
  // frame of an MDI frame. The begin notifications call their hook, which
  // is the place for a derived bar that only wants to hear of the change.
  virtual void OnBarBeginDock() { OnBarDockHook(); }
  virtual void OnBarDockHook() {}
  virtual void OnBarEndDock() {}
  virtual void OnBarBeginFloat() { OnBarFloatHook(); }
  virtual void OnBarFloatHook() {}
  virtual void OnBarEndFloat() {}
  virtual void OnBarBeginMDIFloat() { OnBarMDIFloatHook(); }
  virtual void OnBarMDIFloatHook() {}
  virtual void OnBarEndMDIFloat() {}
  // Lets a derived bar add its own items to the context menu before the
  // frame is asked for its items.
  virtual void OnExtendContextMenu(HMENU) {}
  virtual BOOL QueryCanClose() { return TRUE; }
  virtual BOOL QueryCanExpand() { return TRUE; }
  // Asks the dock bar whether the bar has its row (the button then offers
  // to contract) and whether there is anything to expand over; notes the
  // row's direction, which the button's arrows follow.
  virtual void UpdateExpandState(BOOL horizontal);
  // The same for the row the bar is in now.
  void UpdateExpandState() { UpdateExpandState((m_dwStyle & afx::CBRS_ORIENT_HORZ) ? TRUE : FALSE); }
  // Where the gripper's close and expand buttons are (client coordinates);
  // empty when the bar shows none.
  RECT CloseButtonRect() const;
  RECT ExpandButtonRect() const;
  enum class GripperButton { kNone, kClose, kExpand };
  // The gripper button at `client`, kNone off both.
  GripperButton GripperButtonAt(POINT client) const;
  BOOL IsExpandEnabled() const { return m_bExpandEnabled; }
  BOOL OffersExpand() const { return m_bNotExpanded; }
  // With CBRS_TOOLTIPS: the bar's own tools first, then the close button
  // of a docked bar (kCloseButtonTool) and its expand button
  // (kExpandButtonTool); -1 elsewhere.
  ui::INT_PTR OnToolHitTest(POINT client) const override;
  // The tip of a gripper button's tool ("" for other tools).
  std::string GripperToolTipText(UINT tool);
  // The tip control of the gripper's buttons; null until a tip was needed.
  afx::CToolTipCtrl* GetGripperToolTip() const { return m_gripperTip.Get(); }

  // Bar ids of a frame. The first id from `first` up that no bar uses,
  // trying 1000 ids (0 when all are taken); whether no two bars other than
  // dock bars share an id; whether `id` is non-zero and free.
  static UINT FindFreeBarID(const CFrameWnd* frame, UINT first);

  // Where a bar sits: its dock bar (the floating frame's for a floating
  // bar), its row and place in the row among the visible bars, the row's
  // thickness and the bar's share of it.
  struct DockedPosition {
    UINT dockBarId = 0;
    int row = 0;
    int position = 0;
    int thickness = 0;
    float share = 0;
  };
  // FALSE, leaving `where` alone, when the bar is hidden or in no dock bar
  // of the framework's.
  BOOL GetBarPosition(DockedPosition& where) const;
  static BOOL HasUniqueBarIDs(const CFrameWnd* frame);
  static BOOL IsBarIDFree(const CFrameWnd* frame, UINT id);

  // The popup menu tracker the context menu uses (by default the window
  // system's TrackPopupMenuEx, with the right button); tests may put a
  // scripted choice in its place. It answers the chosen command, 0 for none.
  using MenuTracker = std::function<UINT(HMENU menu, POINT screen, afx::CWnd* owner)>;
  static void SetMenuTracker(MenuTracker tracker);
  // Tracks `menu` at `screen` through that tracker, for `owner`; the chosen
  // command, 0 for none.
  static UINT TrackMenu(HMENU menu, POINT screen, afx::CWnd* owner);

  SIZE m_szHorz = kDefaultSize;
  SIZE m_szVert = kDefaultSize;
  SIZE m_szFloat = kDefaultSize;
  DWORD m_dwRememberedDockStyle = 0;
  RECT m_rectInnerMargins{10, 10, 10, 10};

  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnLButtonDblClk(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnDestroy();
  void OnSize(UINT kind, int cx, int cy);
  // With QVT_BARSTYLE_INNER_MARGINS the margins around the inside area
  // take the button face; the inside is left to the children.
  LRESULT OnEraseBackground(ui::WPARAM wParam, ui::LPARAM lParam);
  void OnContextMenu(afx::CWnd* wnd, POINT screen);
  void OnAllowDocking();
  void OnHideBar();
  // Moving between docking and floating in the main window is the frame's
  // to do: the command goes to it with this bar as its control.
  void OnFloatInMainWindow();

 protected:
  // Where the children are now, against the client area: what resizing
  // keeps in proportion under QVT_BARSTYLE_CHILD_LAYOUT.
  void RecordChildLayout();
  void ApplyChildLayout();

  // The square of the gripper's `slot`-th button.
  RECT GripperButtonRect(int slot) const;
  // `rect` with the gripper's room added at its left (a horizontal row) or
  // top (a vertical one).
  virtual RECT& AddGripperSize(RECT& rect, BOOL horizontal);
  // The gripper of a docked bar in `rect` (the client rectangle): its
  // buttons, then its grip lines.
  virtual void DrawGripper(CDC* dc, const RECT& rect);
  // The close and expand buttons at the start of the gripper strip `strip`
  // (at its top in a horizontal row, its right in a vertical one); each
  // answers the square it took, which it remembers for drawing it again.
  virtual RECT DrawCloseButtonAt(CDC* dc, const RECT& strip, BOOL horizontal);
  virtual void DrawCloseButtonPressed(CDC* dc);
  virtual void DrawCloseButton(CDC* dc);
  virtual RECT DrawExpandButtonAt(CDC* dc, const RECT& strip, BOOL horizontal);
  virtual void DrawExpandButtonPressed(CDC* dc);
  virtual void DrawExpandButton(CDC* dc);
  // The square a gripper button takes at the start of `strip`.
  RECT GripperButtonInStrip(const RECT& strip, BOOL horizontal) const;
  // The colour of the border lines: dark with QVT_BARSTYLE_DARK_BORDERS,
  // else the face colour.
  ui::COLORREF BorderLineColor() const;
  LRESULT OnContextMenuMessage(ui::WPARAM wParam, ui::LPARAM lParam);
  // Gives the gripper button under the mouse its tip tool, and relays the
  // move that reached it.
  void UpdateGripperToolTip(UINT flags, POINT point);

  DWORD m_dwExStyle = 0;
  float m_fPctWidth = 1.0f;
  BOOL m_bClosePressed = FALSE;
  BOOL m_bExpandPressed = FALSE;
  BOOL m_bExpandEnabled = TRUE;
  BOOL m_bNotExpanded = TRUE;
  // The row's direction when the expand button was last drawn, and where
  // the buttons were last drawn.
  BOOL m_bHorizontal = TRUE;
  RECT m_rectCloseButton{0, 0, 0, 0};
  RECT m_rectExpandButton{0, 0, 0, 0};
  QVTGripperInfo m_gripper;
  // The recorded child layout: the client size it was taken at, and each
  // child with its rectangle then. Empty when none is recorded.
  SIZE m_sizeLayoutClient{0, 0};
  std::vector<std::pair<ui::HWND, RECT>> m_childLayout;
  QVTBarToolTip m_gripperTip;

  DECLARE_MESSAGE_MAP()
};

}  // namespace docking
