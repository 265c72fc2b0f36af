// How an output or a conversion log is written, decided by what its path
// opens (the file's device and inode, its type, its file system), never by
// how the path is spelled, so that a symbolic link to /dev/stdout is what
// /dev/stdout is.
//
// - A descriptor the program was handed (the shell's stdout and stderr, or
//   any path that opens the same file as one of them; /dev/fd/N,
//   /proc/self/fd/N), a named pipe, a socket, a terminal or another
//   character device is written where it stands and never asked about: it
//   keeps no rows to lose, or is the shell's. A descriptor that is a regular
//   file is written through the very descriptor the shell opened, so
//   "2>> err.log" keeps its earlier lines and its appending, and "> acc.txt"
//   writes where the shell left off.
// - A block device, and a file of the kernel's (under /proc, /sys and their
//   kin) other than the program's own descriptors, is existing data: it is
//   asked about as an existing file is, and written where it stands only
//   once that allows it; it is never replaced by a rename, nor emptied.
// - Anything else (a regular file, a name not there yet) is written through
//   a temporary that takes its name at the end.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/sys/File.h"

namespace conversion {

enum class WriteWay {
  kThroughTemporary,
  kInPlace,       // never asked about
  kInPlaceAsked,  // existing data: asked about first
};

struct WritePlace {
  WriteWay way = WriteWay::kThroughTemporary;
  // The descriptor the program was handed that the path opens, or -1.
  int descriptor = -1;
};

// The descriptor path names by its spelling, or -1 when it names none.
int NamedDescriptor(const std::string& path);

// The way for a file of this type (st_mode) on a file system of this type
// (statfs's f_type, 0 when unknown), when it is no descriptor the program
// was handed.
WriteWay WayForFile(mode_t mode, unsigned long file_system);

// How path is written, as above.
WritePlace PlaceOf(const std::string& path);

// Whether path is written where it stands (asked about or not).
bool IsWrittenWhereItStands(const std::string& path);

// Whether path is written without a question whatever it holds.
bool IsWrittenUnasked(const std::string& path);

// Opens such a place for writing, without creating or emptying anything:
// a descriptor that is a regular file is shared (its offset and appending
// with it), anything else is opened by its name under the lock `share`
// asks for (a pipe gets a descriptor of its own, so that no setting made
// for waiting on its reader reaches the shell's). False with *error set.
bool OpenWhereItStands(sys::CFile& file, const std::string& path, unsigned share, sys::CFileException* error);

}  // namespace conversion
