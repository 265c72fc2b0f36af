// Giving a file or a folder a name in its folder unless an entry has that
// name, on every file system the program may write to. The kernel's
// no-replace rename does it in one step; where a file system has none (FUSE
// file systems, SMB/CIFS shares), a second link refuses a taken name as
// well; where it has no links either (and for folders, which never have a
// second link), the name is claimed by an exclusive create and the entry is
// renamed over the claim.
//
// The calls are taken through NamingCalls, so that a test can stand in for
// a file system that refuses some of them.
#pragma once

#include <string>

namespace sys {

struct NamingCalls {
  // Each returns 0, or -1 with errno set, as the system call does.
  int (*rename_no_replace)(const char* from, const char* to);
  int (*link)(const char* from, const char* to);
  int (*rename)(const char* from, const char* to);

  // The calls in use: the system's own unless a test installed others.
  static const NamingCalls& Current();
  // Installs `calls` and gives back those it replaces.
  static NamingCalls Install(const NamingCalls& calls);
  static NamingCalls System();
};

// Gives the file or folder `from` the name `to` unless an entry has that
// name: 0, or the errno (EEXIST when the name is taken). When the file
// system refused every way to do it, `refusal`, if given, says in words
// what it refused.
int RenameOutputNoReplace(const std::string& from, const std::string& to, std::string* refusal = nullptr);

// The system's text for an errno, in the C locale like every text of the log.
std::string SystemErrorText(int os_error);

}  // namespace sys
