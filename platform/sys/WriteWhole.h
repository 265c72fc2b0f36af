// Writing a whole buffer to a descriptor, for the places that write a file
// by its descriptor and must not take a short write for the whole one.
#pragma once

#include <string_view>

namespace sys {

// Writes all of bytes to fd, going on after a short or interrupted write.
// False when a write fails (errno says why) or writes nothing.
bool WriteWhole(int fd, std::string_view bytes);

}  // namespace sys
