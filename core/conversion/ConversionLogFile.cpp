/*
 * Opens the conversion's log file, either at a given path or under the first free name of a
 * numbered series in a folder. It refuses any path at the same location as a protected file. Both
 * open calls first close any file already open, then go through TryOpen. TryOpen records the path
 * it tried and an error cause, 0 on success, which callers read after a failure. In the series, a
 * sharing violation or denied access moves on to the next number, and any other failure ends the
 * search.
 */
#include "core/conversion/ConversionLogFile.h"

#include "core/conversion/OutputPlace.h"
#include "core/conversion/SameFile.h"
#include "platform/sys/Format.h"

std::string CConversionLogFile::SeriesName(int number) {
  if (number <= 1) return sys::Format("%s.%s", "Briven", "log");
  // For example, number 2 gives "Briven2.log". Number 1 or less takes the bare name above.
  return sys::Format("%s%01d.%s", "Briven", number, "log");
}

bool CConversionLogFile::IsProtected(const std::string& path, const std::vector<std::string>& protect) {
  for (const std::string& other : protect)
    if (conversion::IsSameLocation(path, other)) return true;
  return false;
}

bool CConversionLogFile::TryOpen(const std::string& path) {
  last_tried_ = path;
  sys::CFileException error;
  const unsigned flags = sys::CFile::modeCreate | sys::CFile::modeWrite | sys::CFile::shareExclusive;
  // "-cl=/dev/stderr 2>> err.log" adds to err.log: a descriptor, device or
  // pipe is written where it stands, never emptied.
  const bool opened = conversion::IsWrittenWhereItStands(path)
                          ? conversion::OpenWhereItStands(file_, path, sys::CFile::shareExclusive, &error)
                          : file_.Open(path, flags, &error);
  if (opened) {
    last_cause_ = 0;
    return true;
  }
  // A failure that reports cause 0 becomes genericException, so last_cause_ is 0 only after a
  // successful open.
  last_cause_ = error.m_cause == 0 ? sys::CFileException::genericException : error.m_cause;
  return false;
}

CConversionLogFile::OpenResult CConversionLogFile::OpenNamed(const std::string& path,
                                                             const std::vector<std::string>& protect) {
  Close();
  if (IsProtected(path, protect)) {
    last_tried_ = path;
    // A protected path reports the same cause as a name another program holds.
    last_cause_ = sys::CFileException::sharingViolation;
    return OpenResult::kRefused;
  }
  return TryOpen(path) ? OpenResult::kOpened : OpenResult::kFailed;
}

CConversionLogFile::OpenResult CConversionLogFile::OpenSeries(const std::string& folder,
                                                              const std::vector<std::string>& protect) {
  Close();
  for (int number = 1; number <= kMaxSeriesNumber; ++number) {
    const std::string path = folder + SeriesName(number);
    // A name that is one of the conversion's files counts as taken.
    if (IsProtected(path, protect)) {
      last_tried_ = path;
      last_cause_ = sys::CFileException::sharingViolation;
      continue;
    }
    if (TryOpen(path)) return OpenResult::kOpened;
    // Any other cause ends the search, leaving this name's cause and path for the caller.
    if (last_cause_ != sys::CFileException::sharingViolation && last_cause_ != sys::CFileException::accessDenied)
      return OpenResult::kFailed;
  }
  return OpenResult::kAllTaken;
}

void CConversionLogFile::Write(const std::string& text) { file_.Write(text.data(), text.size()); }

// Both open calls run this first, so reopening always drops the previous file.
void CConversionLogFile::Close() { file_.Abort(); }
