// A request from outside to end the interactive program (a signal, or the
// display gone) is taken as a close of its main window, so that the
// settings and the layout are saved as when the user closes it.
#pragma once

namespace app {

// Returns whether the request was taken. While a modal dialog or message
// box is up it is not: the box is asked to close (as by its close box),
// and the caller asks again. With display_lost the main window is closed
// before this returns, and no message box is shown any more.
bool CloseMainWindowOnRequest(bool display_lost);

}  // namespace app
