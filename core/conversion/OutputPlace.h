// Where an output or a conversion log is written where it stands instead of
// through a temporary: a descriptor the program was handed (/dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N), anything under /proc, and any
// name that is there and is not a regular file (a device, a named pipe, a
// socket, a terminal). Such a place is not replaced, never emptied and never
// asked about: a descriptor that is a regular file is written through the
// very descriptor the shell opened, so "2>> err.log" keeps its earlier
// lines and its appending, and "> acc.txt" writes where the shell left off.
#pragma once

#include <string>

#include "platform/sys/File.h"

namespace conversion {

// The descriptor path names, or -1 when it names none.
int NamedDescriptor(const std::string& path);

// Whether path is written where it stands, as above.
bool IsWrittenWhereItStands(const std::string& path);

// Opens such a place for writing, without creating or emptying anything:
// a descriptor that is a regular file is shared (its offset and appending
// with it), anything else is opened by its name under the lock `share`
// asks for (a pipe gets a descriptor of its own, so that no setting made
// for waiting on its reader reaches the shell's). False with *error set.
bool OpenWhereItStands(sys::CFile& file, const std::string& path, unsigned share, sys::CFileException* error);

}  // namespace conversion
