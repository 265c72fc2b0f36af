// The hidden temporaries an output is written to before it takes the
// output's name: ".NAME.briven-XXXXXX" beside it, the suffix worked out from
// the temporary's inode (a name too long to be carried whole is shortened
// and carries the hash of the whole name instead, ".NAM~HASH.briven~XXXXXX",
// so that each output has temporaries of its own). The run that writes one
// holds it under an exclusive lock for as long as it lasts, so a temporary
// that nobody holds was left by a run that is gone (killed outright) and is
// removed by the next run on the same output, while one that is held belongs
// to a live run writing that output, which is then left alone and refused
// to the newcomer. Looking and making happen under a lock on the folder, so
// two runs starting together cannot both find the output free.
#pragma once

#include <sys/types.h>

#include <string>

#include "core/conversion/NoReplaceRename.h"

namespace conversion {

struct OutputTemporary {
  int fd = -1;  // open for reading and writing, and locked; -1 when none was made
  std::string path;
  int os_error = 0;     // why none was made
  bool in_use = false;  // a live run writes the same output (detail names the file it holds)
  // What to tell besides the cause: which file a live run holds, or what
  // the file system refused; empty when the cause says it all.
  std::string detail;
};

// The name of the temporary of the output `name` whose inode is `inode`.
std::string OutputTemporaryName(const std::string& name, ino_t inode);

// A visible name beside the output `name` for rows that could not take it:
// "NAME.briven-XXXXXX", drawn at random (so never one the sweep removes).
std::string KeptRowsName(const std::string& name);

// Whether `entry`, a name in the output's folder, is a temporary of the
// output named `name`.
bool IsOutputTemporaryName(const std::string& entry, const std::string& name);

// Removes the temporaries of `name` in `folder` whose writer is gone (only
// files that carry the name made for their inode) and
// makes this run's own, created with `mode` (less the umask) and locked.
OutputTemporary MakeOutputTemporary(const std::string& folder, const std::string& name, mode_t mode);

}  // namespace conversion
