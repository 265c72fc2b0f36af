// The output's names are given by the platform's no-replace rename, which
// the file-system utility shares; these are its names as the conversion
// has always spelt them.
#pragma once

#include "platform/sys/NoReplaceRename.h"

namespace conversion {

using sys::NamingCalls;
using sys::RenameOutputNoReplace;
using sys::SystemErrorText;

}  // namespace conversion
