// The dialog manager's keyboard: Tab and the arrow keys, mnemonics, Enter,
// Esc and F1, and the default push button that follows the focus.
#pragma once

#include <vector>

#include "platform/ui/Types.h"

namespace ui::internal {

// Gives `control` the focus as the keyboard does: an edit's text is
// selected. Nothing for a null control.
void FocusDialogControl(HWND control);

// Shows which push button Enter presses: `focused_button` when a push
// button of the dialog has the focus, else the dialog's default id. Every
// other push button loses the default look.
void ShowDefaultButton(HWND dialog, HWND focused_button);

// True for a child window whose controls join its dialog's keys in its
// place (WS_EX_CONTROLPARENT: a property page on its sheet).
bool IsControlParent(HWND hwnd);

// The controls the keys of `dialog` move through, in tab order: a visible,
// enabled control parent stands for its own controls (and so on down); a
// hidden one takes no part.
std::vector<HWND> KeyItems(HWND dialog);

// The dialog that runs the keys for `dialog`: `dialog` itself, or for a
// control-parent child dialog (a page) the dialog it sits in, up to the top.
HWND KeyDialogOf(HWND dialog);

// True when `hwnd` is a push button (plain or default).
bool IsPushButton(HWND hwnd);

// The dialog-manager keys of `msg` (a key or character message for the
// dialog or one of its controls); true when it acted on the message.
bool HandleDialogKey(HWND dialog, const MSG& msg);

}  // namespace ui::internal
