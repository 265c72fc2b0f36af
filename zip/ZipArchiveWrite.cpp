// Adding entries: streamed through OpenNewFile/WriteNewFile/CloseNewFile or
// whole files through AddNewFile. Nothing is written that would carry the
// archive past the 4 GiB the format's 32-bit fields can address.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/sys/Format.h"
#include "zip/ZipArchive.h"
#include "zip/ZipAttributes.h"
#include "zip/ZipException.h"
#include "zip/ZipFileSystem.h"
#include "zip/ZipLittleEndian.h"
#include "zip/ZipMemoryFile.h"
#include "zip/ZipPathSplitter.h"

namespace {
// The largest value the format's 32-bit size and offset fields hold. CheckRoomFor measures the
// archive against it, and WriteNewFile measures one entry's uncompressed total.
constexpr std::uint64_t kFormatLimit = 0xFFFFFFFFull;
// Signature, CRC and the two sizes, four bytes each: the record FinishLocalHeader writes after the
// data when the entry uses a data descriptor.
constexpr DWORD kDescriptorSize = 16;
}  // namespace

bool CZipArchive::CanWrite() const {
  // Writing needs an open archive with no entry open, storage that is not read-only, and not an
  // existing spanned archive.
  return !IsClosed() && m_iFileOpened == kNoEntry && !m_storage.IsReadOnly() && !m_storage.IsExistingSpanned();
}

void CZipArchive::CheckRoomFor(std::uint64_t bytes) const {
  // Measures from the current storage position, so callers seek first. Example: at 4,294,000,000
  // bytes past the archive start, 1,000,000 more bytes give 4,295,000,000. That is above
  // 4,294,967,295, so the call throws code 27.
  const std::int64_t used = m_storage.GetPosition() - m_centralDir.GetBytesBeforeZip();
  if (static_cast<std::uint64_t>(used) + bytes > kFormatLimit)
    CZipException::Throw(27, ArchiveName(), "the archive would exceed 4 GiB, which needs ZIP64");
}

// Returns false for refusals before anything is written. Throws for an overlong name, a zlib
// failure or lack of room. On success the local header is on disk, and m_pNewHeader points at the
// entry's record in the central directory; WriteNewFile and CloseNewFile then fill that record in.
bool CZipArchive::OpenNewFile(CZipEntryHeader& header, int level, const char* sourcePath, DWORD sizeHint) {
  if (!CanWrite() || m_centralDir.GetCount() >= kMaxEntries) return false;
  header.SetSystemCompatibility(m_iArchiveSystCompatib);
  if (sourcePath != nullptr) {
    DWORD attributes = 0;
    // Attributes and time come from the source file only when a path is given. Failing to read its
    // attributes aborts before any write.
    if (!ZipFileSystem::GetFileAttributes(sourcePath, attributes)) return false;
    std::time_t t = 0;
    header.SetTime(ZipFileSystem::GetFileModTime(sourcePath, t) ? t : std::time(nullptr));
    header.SetSystemAttr(attributes);
  }
  std::string name = header.GetFileName();
  // Unnamed entries are named from the current count, e.g. "file3" when three entries exist.
  if (name.empty()) name = sys::Format("file%i", m_centralDir.GetCount());
  header.SetFileName(name);
  if (header.IsDirectory() && name.back() != '/' && name.back() != '\\') header.SetFileName(name + "/");
  // The replace form: the entry to replace in the high word, stored, with
  // sizeHint the exact size of its data.
  int replace = -1;
  // Example: a level of (5 << 16) | kReplaceLevel replaces entry 5 and is stored at level 0.
  // Spanned archives cannot take a replacement.
  if ((level & 0xFFFF) == kReplaceLevel) {
    replace = (level >> 16) & 0xFFFF;
    level = 0;
    if (m_storage.IsSpanned() || !m_centralDir.IsValidIndex(replace)) return false;
  }
  // Anything outside -1..9 falls back to -1, zlib's default level.
  if (level < -1 || level > 9) level = -1;
  const bool encrypted = !m_pszPassword.IsEmpty();
  if (header.IsDirectory()) level = 0;
  // PrepareData's failure is reported as a too-long name.
  if (!header.PrepareData(level, m_storage.IsNewSpanned(), encrypted))
    CZipException::Throw(CZipException::tooLongFileName, ArchiveName());
  // Done before the position and length below are read.
  m_centralDir.DiscardFromFile();
  const DWORD localSize = header.GetSize(true);
  // Extra bytes around the data: the encryption header, which goes before it, and the descriptor,
  // which goes after it.
  const DWORD trailer = (encrypted ? CZipCryptograph::kHeaderSize : 0) + (header.IsDataDescriptor() ? kDescriptorSize : 0);
  if (replace >= 0) {
    // The old entry's span becomes exactly what the new one takes.
    m_storage.Seek(MakeSpaceForReplace(static_cast<WORD>(replace), localSize + sizeHint + trailer));
    // WriteNewFile refuses input beyond this.
    m_replaceRoom = sizeHint;
  } else {
    m_storage.Seek(m_storage.GetLength());
    // Counts the encryption header and descriptor whether they are used or not, so the check errs
    // toward refusing.
    CheckRoomFor(static_cast<std::uint64_t>(localSize) + sizeHint + CZipCryptograph::kHeaderSize + kDescriptorSize);
  }
  m_replacing = replace >= 0;
  auto entry = std::make_unique<CZipEntryHeader>(header);
  entry->WriteLocal(m_storage);
  // The offset is kept relative to the archive start. FinishLocalHeader adds GetBytesBeforeZip
  // back when it seeks to the header.
  entry->m_uOffset = static_cast<DWORD>(entry->m_uOffset - m_centralDir.GetBytesBeforeZip());
  // The extra field went out with the local header. SetExtraField may then set the copy kept in
  // the central record.
  entry->m_pExtraField.Release();
  // Per-entry state starts fresh: the work buffer, its fill count, the CRC and the input total.
  m_pBuffer.Allocate(m_iBufferSize);
  m_uBufferedOut = 0;
  m_uCrc32 = 0;
  m_uInputTotal = 0;
  m_entryEncrypted = encrypted;
  if (encrypted) {
    m_cryptograph.Init(m_pszPassword.GetBuffer(), m_pszPassword.GetSize());
    BYTE check[CZipCryptograph::kHeaderSize];
    // The check header is made from the two low bytes of the modification time.
    m_cryptograph.MakeHeader(check, static_cast<BYTE>(entry->m_uModTime), static_cast<BYTE>(entry->m_uModTime >> 8));
    m_storage.Write(check, sizeof check, true);
  }
  // A zeroed stream leaves zalloc and zfree null, so zlib uses its own allocator.
  m_stream = z_stream{};
  if (entry->m_uMethod == 8) {
    // Method 8 is deflate. Negative window bits give raw deflate with no zlib header or checksum;
    // the entry carries its own CRC.
    const int result = deflateInit2(&m_stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    if (result != Z_OK) ThrowZlib(result);
    m_streamOpen = true;
  }
  if (replace >= 0) {
    m_centralDir[static_cast<WORD>(replace)] = *entry;
    // The index is rebuilt because the replacing record may have a different name.
    m_centralDir.InvalidateIndex();
    m_pNewHeader = &m_centralDir[static_cast<WORD>(replace)];
  } else {
    // The pointer is taken before the move; moving the unique_ptr leaves the header where it is.
    m_pNewHeader = entry.get();
    m_centralDir.Append(std::move(entry));
  }
  // Until CloseNewFile, CanWrite is false, so no other entry can be opened.
  m_iFileOpened = kWriting;
  return true;
}

void CZipArchive::SetExtraField(const char* data, WORD size) {
  // Works only while an entry is being written. The local header is already on disk, so the data
  // reaches only the record in the central directory.
  if (m_iFileOpened == kWriting && m_pNewHeader) m_pNewHeader->m_pExtraField.Assign(data, size);
}

void CZipArchive::FlushWorkBuffer() {
  if (m_uBufferedOut == 0) return;
  // The room check also allows for the descriptor that may still follow. Encoding is in place,
  // which is why the buffer is counted as empty right after the write.
  CheckRoomFor(m_uBufferedOut + kDescriptorSize);
  if (m_entryEncrypted) m_cryptograph.Encode(m_pBuffer.GetBuffer(), m_uBufferedOut);
  m_storage.Write(m_pBuffer.GetBuffer(), m_uBufferedOut, false);
  m_pNewHeader->m_uComprSize += m_uBufferedOut;
  m_uBufferedOut = 0;
}

// Runs deflate over the pending input (or to its end with Z_FINISH),
// writing the work buffer each time it fills.
static int Deflate(z_stream& stream, CZipByteBuffer& buffer, DWORD& buffered, int flush,
                   const std::function<void()>& drain) {
  for (;;) {
    // buffered is the caller's m_uBufferedOut, taken by reference. drain (FlushWorkBuffer) resets
    // it to zero, so the next pass gets the whole buffer. Example: a 65,536-byte buffer holding
    // 60,000 bytes gives deflate 5,536 bytes of room; once filled, it is written out.
    stream.next_out = buffer.GetBuffer() + buffered;
    stream.avail_out = buffer.GetSize() - buffered;
    const int result = deflate(&stream, flush);
    buffered = buffer.GetSize() - stream.avail_out;
    // Z_BUF_ERROR only means no progress was possible on this pass.
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return result;
    if (buffered == buffer.GetSize()) drain();
    if (result == Z_STREAM_END) return Z_STREAM_END;
    // Without flushing, the loop stops once all input is taken and room is left, so deflate has
    // nothing more to emit. With Z_FINISH it runs until Z_STREAM_END.
    if (flush == Z_NO_FLUSH && stream.avail_in == 0 && stream.avail_out > 0) return Z_OK;
  }
}

bool CZipArchive::WriteNewFile(const void* data, DWORD size) {
  // Both limits are checked before the CRC and totals change, so a throw leaves the counts as they
  // were.
  if (m_iFileOpened != kWriting) return false;
  if (static_cast<std::uint64_t>(m_uInputTotal) + size > kFormatLimit)
    CZipException::Throw(27, ArchiveName(), "the entry would exceed 4 GiB, which needs ZIP64");
  // A replacement has exactly the room it announced: more would run into
  // the entry behind it.
  if (m_replacing && static_cast<std::uint64_t>(m_uInputTotal) + size > m_replaceRoom)
    CZipException::Throw(CZipException::genericError, ArchiveName(), "the data is larger than the room made for it");
  // Covers the uncompressed input, chained across calls from the zero set in OpenNewFile.
  m_uCrc32 = static_cast<DWORD>(crc32(m_uCrc32, static_cast<const BYTE*>(data), size));
  m_uInputTotal += size;
  if (m_streamOpen) {
    m_stream.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(data));
    m_stream.avail_in = size;
    const int result = Deflate(m_stream, m_pBuffer, m_uBufferedOut, Z_NO_FLUSH, [this] { FlushWorkBuffer(); });
    if (result != Z_OK) ThrowZlib(result);
    return true;
  }
  const auto* in = static_cast<const BYTE*>(data);
  // Stored data is copied in pieces that fit. Example: a 32,768-byte buffer holding 30,000 bytes
  // takes 2,768 bytes of a 5,000-byte write. It is flushed, then holds the other 2,232.
  while (size > 0) {
    const DWORD n = std::min(size, m_pBuffer.GetSize() - m_uBufferedOut);
    std::memcpy(m_pBuffer.GetBuffer() + m_uBufferedOut, in, n);
    m_uBufferedOut += n;
    in += n;
    size -= n;
    if (m_uBufferedOut == m_pBuffer.GetSize()) FlushWorkBuffer();
  }
  return true;
}

void CZipArchive::FinishLocalHeader(CZipEntryHeader& h) {
  // CRC, compressed size and uncompressed size are laid out once and used twice: in the descriptor
  // and patched into the local header.
  BYTE fields[12];
  ZipLittleEndian::Put32(fields, h.m_uCrc32);
  ZipLittleEndian::Put32(fields + 4, h.m_uComprSize);
  ZipLittleEndian::Put32(fields + 8, h.m_uUncomprSize);
  if (h.IsDataDescriptor()) {
    BYTE descriptor[kDescriptorSize];
    ZipLittleEndian::Put32(descriptor, CZipEntryHeader::kDescriptorSignature);
    std::memcpy(descriptor + 4, fields, sizeof fields);
    m_storage.Write(descriptor, sizeof descriptor, true);
  }
  // Earlier volumes of a spanned archive are never revisited.
  if (m_storage.IsNewSpanned()) return;
  const std::int64_t end = m_storage.GetPosition();
  // Offset 14 of a ZIP local header is its CRC field, followed by the two sizes. The end position
  // is restored afterwards so later writes append.
  m_storage.Seek(m_centralDir.GetBytesBeforeZip() + h.m_uOffset + 14);
  m_storage.Write(fields, sizeof fields, true);
  m_storage.Seek(end);
}

bool CZipArchive::CloseNewFile(bool afterException) {
  // With afterException the output is left unfinished. The deflate stream, buffer and open state
  // are still torn down, so a new entry can be opened.
  if (m_iFileOpened != kWriting) return false;
  if (!afterException) {
    if (m_streamOpen) {
      // Z_FINISH runs before the last flush so the stream's final bytes reach the file. The sizes
      // and CRC are set before FinishLocalHeader writes them.
      const int result = Deflate(m_stream, m_pBuffer, m_uBufferedOut, Z_FINISH, [this] { FlushWorkBuffer(); });
      if (result != Z_STREAM_END) ThrowZlib(result);
    }
    FlushWorkBuffer();
    m_pNewHeader->m_uUncomprSize = m_uInputTotal;
    m_pNewHeader->m_uCrc32 = m_uCrc32;
    FinishLocalHeader(*m_pNewHeader);
  }
  if (m_streamOpen) deflateEnd(&m_stream);
  m_streamOpen = false;
  m_stream = z_stream{};
  m_pNewHeader = nullptr;
  m_replacing = false;
  m_iFileOpened = kNoEntry;
  m_pBuffer.Release();
  // No flush after an exception.
  if (!afterException) AutoFlush();
  return true;
}

void CZipArchive::AutoFlush() {
  if (m_bAutoFlush) Flush();
}

bool CZipArchive::RemoveLastEntry(bool force) {
  const WORD count = m_centralDir.GetCount();
  // Refuses with no entries, while an entry is open, or on a spanned archive.
  if (count == 0 || m_iFileOpened != kNoEntry || m_storage.IsSpanned()) return false;
  const CZipEntryHeader& last = m_centralDir[static_cast<WORD>(count - 1)];
  const DWORD header = last.IsEncrypted() ? CZipCryptograph::kHeaderSize : 0;
  // Without force, the entry goes only if compression made it larger. With encryption header h, a
  // 100-byte entry is removed only when its compressed size exceeds 100 + h.
  if (!force && static_cast<std::int64_t>(last.m_uUncomprSize) >= static_cast<std::int64_t>(last.m_uComprSize) - header)
    return false;
  m_centralDir.DiscardFromFile();
  // Computed before Remove drops the record that last refers to. Truncating there removes the
  // local header and data.
  const std::int64_t cut = m_centralDir.GetBytesBeforeZip() + last.m_uOffset;
  m_centralDir.Remove(static_cast<WORD>(count - 1));
  m_storage.SetLength(cut);
  return true;
}

std::string CZipArchive::DeriveName(const CZipAddNewFileInfo& info) const {
  // Without a full path, RelativeExtractPart gives the name. With one, the path is kept as is, or
  // without its drive when m_bRemoveDriveLetter is set.
  if (!info.m_bFullPath) return RelativeExtractPart(info.m_szFilePath, false);
  if (!m_bRemoveDriveLetter) return info.m_szFilePath;
  return CZipPathSplitter(info.m_szFilePath).GetNoDrive();
}

int CZipArchive::EffectiveLevel(const CZipAddNewFileInfo& info, std::uint64_t size) {
  const int level = info.m_iComprLevel;
  // With zipsmNotCompSmall, files under 5 bytes are stored: level 6 with size 4 gives 0.
  return (info.m_iSmartLevel & CZipAddNewFileInfo::zipsmNotCompSmall) && level != 0 && size < 5 ? 0 : level;
}

bool CZipArchive::AddFromSource(CZipAddNewFileInfo& info, CZipEntryHeader& header, CZipFileBase& source, DWORD size,
                                int replace) {
  int level = EffectiveLevel(info, size);
  // A replacement is stored, in exactly the room its size needs.
  if (replace >= 0) level = ReplaceLevel(replace);
  // The password is restored after OpenNewFile on both paths, also when it throws, so dropping it
  // affects this entry only.
  const CZipByteBuffer password = m_pszPassword;
  // With bit 2 of the smart level set, empty files are written without encryption.
  if ((info.m_iSmartLevel & 2) && size == 0) m_pszPassword.Release();
  CZipProgressCallback* callback =
      (info.m_iSmartLevel & CZipAddNewFileInfo::zipsmInternal01) ? nullptr : GetCallback(CZipProgressCallback::cbAdd);
  bool opened = false;
  try {
    // A path is passed only for files on disk, so OpenNewFile takes their attributes and time. For
    // a caller's file, these are set already.
    opened = OpenNewFile(header, level, info.m_pFile ? nullptr : info.m_szFilePath.c_str(), size);
  } catch (...) {
    m_pszPassword = password;
    throw;
  }
  m_pszPassword = password;
  if (!opened) return false;
  if (callback) callback->SetTotal(size);
  // At least one byte: a zero-sized chunk would never read short, and the loop would not end.
  CZipByteBuffer chunk(std::max<DWORD>(info.m_nBufSize, 1));
  for (;;) {
    const UINT n = source.Read(chunk.GetBuffer(), chunk.GetSize());
    if (n > 0) WriteNewFile(chunk.GetBuffer(), n);
    // Example: with 4,096-byte chunks, a 10,000-byte file reads 4,096, 4,096, then 1,808, which is
    // last. An 8,192-byte file needs a third, empty read.
    const bool last = n < chunk.GetSize();
    if (callback && !callback->RequestCallback(n)) {
      // If the abort comes on the last chunk, the entry is complete and closed normally
      // (abortedSafely). Earlier, it is closed unfinished (aborted), and a new entry is cut off
      // again.
      CloseNewFile(!last);
      // A replaced entry is gone already: what was written stays.
      if (!last && replace < 0) RemoveLastEntry(true);
      if (callback) callback->CallbackEnd();
      CZipException::Throw(last ? CZipException::abortedSafely : CZipException::aborted, ArchiveName());
    }
    if (last) break;
  }
  CloseNewFile(false);
  if (callback) callback->CallbackEnd();
  return true;
}

bool CZipArchive::AddNewFile(CZipAddNewFileInfo& info) {
  // Trailing separators are trimmed, but a one-character path is kept.
  while (info.m_szFilePath.size() > 1 && CZipPathSplitter::IsSeparator(info.m_szFilePath.back()))
    info.m_szFilePath.pop_back();
  if (info.m_szFilePath.empty() && info.m_pFile == nullptr) return false;
  if (!CanWrite()) return false;
  const std::string name = info.m_szFileNameInZip.empty() ? DeriveName(info) : info.m_szFileNameInZip;
  // A replace index of -2 means look the name up.
  int replace = info.m_iReplaceIndex == -2 ? FindFile(name, ffDefault, false) : info.m_iReplaceIndex;
  if (replace >= 0) {
    if (m_storage.IsSpanned() || !m_centralDir.IsValidIndex(replace)) return false;
    // The last entry is cut off and appended anew.
    if (replace == m_centralDir.GetCount() - 1) {
      RemoveLastEntry(true);
      replace = -1;
    }
  }
  const bool directory = info.m_pFile == nullptr && ZipFileSystem::IsDirectory(info.m_szFilePath);
  std::int64_t size = 0;
  if (info.m_pFile) size = info.m_pFile->GetLength();
  else if (!directory && !ZipFileSystem::GetFileSize(info.m_szFilePath, size)) return false;
  if (!directory && NeedsTemporary(info, replace, static_cast<std::uint64_t>(size))) {
    TemporaryAdd added = AddThroughTemporary(info, name, replace, static_cast<std::uint64_t>(size));
    // Without a temporary file a compressed replacement is still built
    // apart, in memory: its size must be known before it is written.
    if (added == TemporaryAdd::kNoTemporary && replace >= 0)
      added = AddThroughTemporary(info, name, replace, static_cast<std::uint64_t>(size), false);
    // Otherwise this falls through to writing directly.
    if (added != TemporaryAdd::kNoTemporary) return added == TemporaryAdd::kDone;
  }
  CZipEntryHeader header;
  header.SetFileName(name);
  if (info.m_pFile) {
    header.SetTime(std::time(nullptr));
    header.SetSystemCompatibility(m_iArchiveSystCompatib);
    header.SetSystemAttr(ZipAttributes::kFileDefault);
    info.m_pFile->SeekToBegin();
    // A source larger than the format allows is sent through CheckRoomFor, which throws, before
    // its size is cast to DWORD.
    if (static_cast<std::uint64_t>(size) > kFormatLimit) CheckRoomFor(static_cast<std::uint64_t>(size));
    return AddFileData(info, header, *info.m_pFile, static_cast<DWORD>(size), replace);
  }
  if (directory) {
    header.SetFileName(name + "/");
    const CZipByteBuffer password = m_pszPassword;
    // With bit 1 of the smart level set, directories are written without encryption; the password
    // is restored on both paths.
    if (info.m_iSmartLevel & 1) m_pszPassword.Release();
    bool opened = false;
    try {
      opened = OpenNewFile(header, replace >= 0 ? ReplaceLevel(replace) : 0, info.m_szFilePath.c_str());
    } catch (...) {
      m_pszPassword = password;
      throw;
    }
    m_pszPassword = password;
    return opened && CloseNewFile(false);
  }
  if (replace < 0) {
    // New entries are checked from the archive's end, where they will go.
    m_storage.Seek(m_storage.GetLength());
    CheckRoomFor(static_cast<std::uint64_t>(size) + header.GetSize(true) + 64);
  }
  CZipFile source;
  // Denying others write access keeps the file from changing while it is read.
  if (!source.Open(info.m_szFilePath, sys::CFile::modeRead | sys::CFile::shareDenyWrite, false)) return false;
  return AddFileData(info, header, source, static_cast<DWORD>(size), replace);
}

bool CZipArchive::AddFileData(CZipAddNewFileInfo& info, CZipEntryHeader& header, CZipFileBase& source, DWORD size,
                              int replace) {
  // An untouched copy for the stored retry, since AddFromSource changes the header.
  const CZipEntryHeader fresh = header;
  if (!AddFromSource(info, header, source, size, replace)) return false;
  // Only a new, compressed entry with zipsmCheckForEff is checked. RemoveLastEntry(false) takes it
  // back only when it grew.
  if (replace < 0 && (info.m_iSmartLevel & CZipAddNewFileInfo::zipsmCheckForEff) && info.m_iComprLevel != 0 &&
      RemoveLastEntry(false)) {
    // Compression made it larger: store it instead.
    source.SeekToBegin();
    CZipAddNewFileInfo stored = info;
    stored.m_iComprLevel = 0;
    // zipsmInternal01 alone means no progress callback and no second check.
    stored.m_iSmartLevel = CZipAddNewFileInfo::zipsmInternal01;
    CZipEntryHeader again = fresh;
    return AddFromSource(stored, again, source, size);
  }
  return true;
}

bool CZipArchive::NeedsTemporary(const CZipAddNewFileInfo& info, int replace, std::uint64_t size) const {
  // Stored entries never need it: their size is known up front.
  if (EffectiveLevel(info, size) == 0) return false;
  // A compressed entry's size is known only once it is made: one that
  // replaces an entry but the last is made apart, then copied into the
  // room its size needs.
  if (replace >= 0) return true;
  // A spanned archive being made cannot take back an entry already
  // written, so one whose compression may come out larger than its data
  // is tried apart first.
  return (info.m_iSmartLevel & CZipAddNewFileInfo::zipsmCheckForEff) && m_storage.IsNewSpanned();
}

CZipArchive::TemporaryAdd CZipArchive::AddThroughTemporary(CZipAddNewFileInfo& info, const std::string& name,
                                                           int replace, std::uint64_t size, bool fileAllowed) {
  // Adds the file to a throwaway archive, in memory or in a temporary file. GetFromArchive then
  // copies its one entry into this archive at the replace index. Any temporary file is removed on
  // every path. kNoTemporary is returned only when no temporary name could be had.
  CZipArchive temporary;
  CZipMemoryFile memory(1024);
  std::string path;
  if ((info.m_iSmartLevel & CZipAddNewFileInfo::zipsmMemoryFlag) || !fileAllowed) {
    temporary.Open(memory, zipCreate);
  } else {
    path = ZipFileSystem::GetTempFileName(m_szTempPath, size);
    if (path.empty()) return TemporaryAdd::kNoTemporary;
    try {
      temporary.Open(path, zipCreate);
    } catch (...) {
      std::remove(path.c_str());
      throw;
    }
  }
  temporary.m_pszPassword = m_pszPassword;
  temporary.m_iArchiveSystCompatib = m_iArchiveSystCompatib;
  temporary.m_szRootPath = m_szRootPath;
  temporary.m_bRemoveDriveLetter = m_bRemoveDriveLetter;
  if (CZipProgressCallback* add = GetCallback(CZipProgressCallback::cbAdd))
    temporary.SetCallback(add, CZipProgressCallback::cbAdd);
  CZipAddNewFileInfo copy = info;
  copy.m_szFileNameInZip = name;
  // -1 so the throwaway archive never searches its empty directory by name.
  copy.m_iReplaceIndex = -1;
  bool done = false;
  try {
    done = temporary.AddNewFile(copy) &&
           GetFromArchive(temporary, 0, replace, true, GetCallback(CZipProgressCallback::cbAddTmp));
  } catch (...) {
    temporary.Close(afAfterException);
    if (!path.empty()) std::remove(path.c_str());
    throw;
  }
  // Discarded: its own directory is never wanted.
  temporary.Close(afAfterException);
  if (!path.empty()) std::remove(path.c_str());
  return done ? TemporaryAdd::kDone : TemporaryAdd::kFailed;
}

bool CZipArchive::AddNewFile(const std::string& path, int level, bool fullPath, int smart, DWORD bufferSize) {
  // Names the entry from the path, through DeriveName.
  CZipAddNewFileInfo info;
  info.m_szFilePath = path;
  info.m_bFullPath = fullPath;
  info.m_iComprLevel = level;
  info.m_iSmartLevel = smart;
  info.m_nBufSize = bufferSize;
  return AddNewFile(info);
}

bool CZipArchive::AddNewFile(const std::string& path, const std::string& nameInArchive, int level, int smart,
                             DWORD bufferSize) {
  // Names the entry explicitly.
  CZipAddNewFileInfo info;
  info.m_szFilePath = path;
  info.m_szFileNameInZip = nameInArchive;
  info.m_iComprLevel = level;
  info.m_iSmartLevel = smart;
  info.m_nBufSize = bufferSize;
  return AddNewFile(info);
}

bool CZipArchive::AddNewFile(CZipFileBase& source, const std::string& nameInArchive, int level, int smart,
                             DWORD bufferSize) {
  // Reads from a caller's file; AddNewFile rewinds it first.
  CZipAddNewFileInfo info;
  info.m_pFile = &source;
  info.m_szFileNameInZip = nameInArchive;
  info.m_iComprLevel = level;
  info.m_iSmartLevel = smart;
  info.m_nBufSize = bufferSize;
  return AddNewFile(info);
}

int CZipArchive::WillBeDuplicated(const std::string& path, bool fullPath, bool fileNameOnly) {
  // Derives the name as AddNewFile would for this path and returns FindFile's result. With
  // fileNameOnly, only the last path component is compared.
  CZipAddNewFileInfo info;
  info.m_szFilePath = path;
  info.m_bFullPath = fullPath;
  std::string name = DeriveName(info);
  if (fileNameOnly) name = CZipPathSplitter(name).GetFileName();
  return FindFile(name, ffDefault, fileNameOnly);
}
