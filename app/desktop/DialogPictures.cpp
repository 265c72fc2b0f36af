/*
 * Gives a dialog's picture statics their images. It walks the dialog's direct children and reads
 * the "#<number>" named by each static's text. It then sets the matching icon or bitmap, chosen by
 * the static's style type. The resources are registered first, so that the loads can find them.
 */
#include "app/desktop/DialogPictures.h"

#include <cstdlib>
#include <string>

#include "app/resources/AppResources.h"
#include "app/resources/ResourceRegistration.h"
#include "platform/ui/ControlMessages.h"
#include "platform/ui/ImageResources.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowStyles.h"

namespace app {

namespace {

constexpr ui::WPARAM kImageBitmap = 0;  // STM_SETIMAGE's kind of picture

// The resource number a picture static's text names, 0 for none.
unsigned PictureNumber(const std::string& text) {
  // A '#' followed by at least one character is needed, so "#" alone or an empty text gives 0.
  if (text.size() < 2 || text[0] != '#') return 0;
  char* end = nullptr;
  const unsigned long number = std::strtoul(text.c_str() + 1, &end, 10);
  // The whole rest must be decimal and fit 16 bits: "#140" gives 140, while "#14x" or "#70000"
  // give 0.
  return *end == '\0' && number <= 0xFFFF ? static_cast<unsigned>(number) : 0;
}

}  // namespace

void LoadDialogPictures(ui::HWND dialog) {
  RegisterResources();
  RegisterIconResources();
  // Only direct children are visited, in sibling order; controls nested inside a child window are
  // not searched.
  for (ui::HWND child = ui::GetWindow(dialog, ui::GW_CHILD); child; child = ui::GetWindow(child, ui::GW_HWNDNEXT)) {
    if (ui::GetClassName(child) != "Static") continue;
    const ui::DWORD type = static_cast<ui::DWORD>(ui::GetWindowLongPtr(child, ui::GWL_STYLE)) & ui::SS_TYPEMASK;
    const unsigned number = PictureNumber(ui::GetWindowTextString(child));
    // A static that names no number is left as it is, whatever its type.
    if (number == 0) continue;
    if (type == ui::SS_ICON) {
      if (const ui::HICON icon = ui::LoadIcon(number))
        ui::SendMessage(child, ui::STM_SETICON, reinterpret_cast<ui::WPARAM>(icon), 0);
    } else if (type == ui::SS_BITMAP) {
      // The static owns nothing: the bitmap lives as long as the program.
      if (const ui::HBITMAP bitmap = ui::LoadBitmap(number))
        ui::SendMessage(child, ui::STM_SETIMAGE, kImageBitmap, reinterpret_cast<ui::LPARAM>(bitmap));
    }
  }
}

}  // namespace app
