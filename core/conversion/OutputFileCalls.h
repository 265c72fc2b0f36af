// The system calls by which finished rows are copied into a previous output
// file, gathered behind one interface so that a test can make any of them
// fail part way (a short read, a full disk at a given byte, a kill) and see
// what the copy leaves. The program uses System(), which makes the calls.
#pragma once

#include <sys/types.h>

#include <cstddef>

class COutputFileCalls {
 public:
  virtual ~COutputFileCalls() = default;

  // pread and pwrite: the count, or -1 with errno set.
  virtual ssize_t ReadAt(int fd, char* into, std::size_t size, off_t at);
  virtual ssize_t WriteAt(int fd, const char* from, std::size_t size, off_t at);
  // Sets room aside on the disk for the first `length` bytes of fd without
  // changing its size or content: 0, or the errno (EOPNOTSUPP where the
  // file system cannot).
  virtual int Reserve(int fd, off_t length);
  // ftruncate and fsync: 0, or the errno.
  virtual int Truncate(int fd, off_t length);
  virtual int Sync(int fd);

  static COutputFileCalls& System();
};
