// QVTDockContext: the framework's dock context. A release within 4 pixels
// (horizontal plus vertical distance) of where the drag began is no move at
// all, so a click on a bar never re-docks or floats it; a docked bar keeps
// its share of the row while it floats and gets it back when it docks
// again; the remembered floating place is used whatever the sign of its
// coordinates (screens left of or above the primary one are negative).
// Over a row of sizable bars the outline is the place the dragged bar would
// take in that row (the dock bar works it out), and the drop puts it there
// with that share. Over a frame's dock bar the outline is drawn one pixel
// inside the docked place.
#pragma once

#include "platform/afx/DockContext.h"

namespace docking {

class QVTDockContext : public afx::CDockContext {
 public:
  explicit QVTDockContext(afx::CControlBar* bar) : CDockContext(bar) {}

  // The most a release may be off its start and still be no move.
  static constexpr int kDragThreshold = 4;

  void StartDrag(ui::POINT point) override;
  void EndDrag() override;
  // The side under the mouse: the bar's own orientation's rectangle first
  // (top and bottom for a horizontal bar); a left or right dock bar only
  // when the mouse is in it; else, unless Shift turns the bar, a side
  // whose dock bar both rectangles find, so that a bar turning to dock
  // there is over it whichever way it lies.
  ui::DWORD CanDock() override;
  void ToggleDocking() override;
  // "Float In Main Window": in a frame for many documents the bar moves
  // between its side and a document frame of its own; elsewhere nothing.
  virtual void ToggleMDIFloat();
  // The bar floats in a document frame of its own. Read from where the bar
  // is, so that it never disagrees with it, however the bar got there.
  ui::BOOL IsMDIFloat() const;
  // A floating toolbar follows its dragged border at once: the new width
  // (or height) is committed to the bar, whose buttons wrap to it, and the
  // floating frame takes the bar's new size, anchored at the sides not
  // dragged. Outside the floating size limits the move is ignored.
  void StartResize(int hit, ui::POINT point) override;
  void Stretch(ui::POINT point) override;
  void EndResize() override;

  // Where the last outline over a dock bar put the bar: the dock array
  // index (-1: by the rectangle's place), the rectangle and the share.
  int m_nDropIndex = -1;
  ui::RECT m_rectDrop{};
  float m_fDropShare = 0.0f;

 protected:
  void GetOutline(ui::RECT& rect, ui::SIZE& size, ui::BOOL& dither) override;
  bool MovedPastThreshold() const;
  bool MouseIn(const afx::CDockBar* dock_bar) const;
  // The dock bar on `sides` that both drag rectangles find: its side, or 0.
  ui::DWORD FoundByBothRectangles(ui::DWORD sides) const;
  // A bar that floats at its own size and is resized by rewrapping: every
  // bar of ours but the sizable ones.
  bool IsToolBarLike() const;
  // A sizable bar of ours floats in a frame the user resizes.
  ui::DWORD FloatingFrameStyle() const override;
  void StretchToolBar(ui::POINT point);

  // The floating frame's rectangle when the resize began.
  ui::RECT m_rectResizeStart{};
};

}  // namespace docking
