/*
 * Keeps a bar's tool tip with at most one tool. Track and TrackAsking drop the previous tool and
 * pass the new one to Add, which creates the tip window on first use, registers the tool and
 * relays the mouse move that found it. tool_ holds the registered tool, 0 for none, so a repeated
 * call for the same tool returns at once.
 */
#include "docking/QVTBarToolTip.h"

namespace docking {

void QVTBarToolTip::Track(afx::CWnd& bar, UINT tool, const std::string& text, const RECT& rect, UINT flags,
                          POINT point) {
  if (tool == tool_) return;
  if (tip_ && tool_) tip_->DelTool(&bar, tool_);
  tool_ = 0;
  if (!tool || text.empty()) return;
  Add(bar, tool, text.c_str(), rect, flags, point);
}

void QVTBarToolTip::TrackAsking(afx::CWnd& bar, UINT tool, const RECT& rect, UINT flags, POINT point) {
  if (tool == tool_) return;
  if (tip_ && tool_) tip_->DelTool(&bar, tool_);
  tool_ = 0;
  if (!tool) return;
  Add(bar, tool, ui::LPSTR_TEXTCALLBACK, rect, flags, point);
}

void QVTBarToolTip::Add(afx::CWnd& bar, UINT tool, const char* text, const RECT& rect, UINT flags, POINT point) {
  if (!tip_) {
    auto tip = std::make_unique<afx::CToolTipCtrl>();
    if (!tip->Create(&bar)) return;
    tip_ = std::move(tip);
  }
  if (!tip_->AddTool(&bar, text, &rect, tool)) return;
  // tool_ is set only after AddTool succeeds. If creation or registration fails it stays 0, so the
  // next call for the same tool tries again instead of returning early.
  tool_ = tool;
  // The tool sees the bar's mouse from now on; the move that reached it
  // is the first it sees.
  ui::MSG move{};
  move.hwnd = bar.m_hWnd;
  move.message = ui::WM_MOUSEMOVE;
  move.wParam = flags;
  move.lParam = ui::MAKELPARAM(point.x, point.y);
  tip_->RelayEvent(&move);
}

void QVTBarToolTip::Destroy() {
  if (tip_) {
    tip_->DestroyWindow();
    tip_.reset();
  }
  tool_ = 0;
}

}  // namespace docking
