// One received telemetry frame: its bytes, readable as text too (for the
// variable-length field reader), and a copy of its instrument's frame info.
// Only the error word changes after creation.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/instrument/FrameInfo.h"
#include "core/instrument/VariableFieldIndex.h"
#include "platform/sys/Mutex.h"
#include "platform/sys/ShortCopy.h"
#include "platform/sys/ThreadSafety.h"

class CFrameData {
 public:
  using Bytes = std::vector<std::uint8_t>;

  CFrameData(const Bytes& bytes, const CFrameInfo& info);
  // Takes the bytes and the info over: a frame cut from a stream is built
  // with no second copy of either.
  CFrameData(Bytes&& bytes, CFrameInfo&& info);
  CFrameData(const CFrameData& other);
  CFrameData& operator=(const CFrameData&) = delete;

  int GetFrameNumber() const { return info_.m_nFrameNumber; }
  // Variable-length frames (those with a terminator) are as long as the
  // bytes held; fixed-length frames have the instrument's size.
  int GetFrameSize() const {
    return info_.m_strTerminator.empty() ? info_.m_nFixedFrameSize : static_cast<int>(bytes_.size());
  }
  int GetErrorFlag() const { return info_.m_nErrorWord; }
  void SetErrorFlag(int error) { info_.m_nErrorWord = error; }

  Bytes CopyBytes() const { return bytes_; }
  // The bytes without a copy, for the field readers.
  const Bytes& GetBytes() const { return bytes_; }
  // The bytes as text, zero bytes included; valid as long as the frame.
  std::string_view GetText() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }
  const std::string& GetHeader() const { return info_.m_strHeader; }
  const std::string& GetResourceName() const { return info_.m_strResourceName; }
  const sys::TimeStamp& GetTimeStamp() const { return info_.m_TimeStamp; }
  int IsContiguous() const { return info_.m_bContiguous; }
  const CFrameInfo& GetInfo() const { return info_; }

  // Makes this frame the next one in place, for a receiver that hands its
  // frames back: the bytes replaced without a new allocation and the field
  // index dropped. The info is the caller's to fill in again. Inline: a
  // conversion refills a record for every frame. Only the frame's owner
  // refills it, so no reader shares the index now.
  CFrameInfo& Refill(const std::uint8_t* bytes, std::size_t length) {
    // Frames of one instrument mostly have one length: then a plain copy.
    if (length != 0 && bytes_.size() == length) {
      sys::CopyShort(bytes_.data(), bytes, length);
    } else {
      bytes_.assign(bytes, bytes + length);
    }
    // Out of line: only frames with variable-length fields have an index.
    if (index_built_.load(std::memory_order_relaxed)) DropFieldIndex();
    return info_;
  }

  // Where this frame's variable-length fields lie under an instrument's
  // layout: found on the first field's read, then shared by the others.
  std::shared_ptr<const instrument::VariableFieldIndex> GetVariableFieldIndex(
      const std::shared_ptr<const instrument::VariableFieldLayout>& layout) const;
  // The index a reader has already built under `layout`, or null: a second
  // reader of the same frame shares it instead of walking the frame again.
  // A frame none of whose readers built one (as a conversion's, whose row
  // writer indexes the fields in storage of its own) answers without the
  // lock, inline: the row writer asks for every frame.
  std::shared_ptr<const instrument::VariableFieldIndex> HeldVariableFieldIndex(
      const instrument::VariableFieldLayout* layout) const {
    if (!index_built_.load(std::memory_order_relaxed)) return nullptr;
    return HeldVariableFieldIndexLocked(layout);
  }

 private:
  std::shared_ptr<const instrument::VariableFieldIndex> HeldVariableFieldIndexLocked(
      const instrument::VariableFieldLayout* layout) const;
  // An index no reader holds any more is kept, to be rebuilt over the next
  // bytes in the storage it has. Called by the owner alone, on that refill,
  // so without the lock too.
  void DropFieldIndex() BRIVEN_NO_THREAD_SAFETY_ANALYSIS;

  Bytes bytes_;
  CFrameInfo info_;

  // Each sensor reads under its own lock, so the shared index has one.
  mutable sys::CMutex index_lock_;
  mutable std::shared_ptr<const instrument::VariableFieldLayout> indexed_layout_ BRIVEN_GUARDED_BY(index_lock_);
  mutable std::shared_ptr<instrument::VariableFieldIndex> index_ BRIVEN_GUARDED_BY(index_lock_);
  mutable std::shared_ptr<instrument::VariableFieldIndex> spare_index_ BRIVEN_GUARDED_BY(index_lock_);
  // Whether index_ may hold an index: set under the lock once one is built,
  // cleared only by the frame's owner when it drops the index. A reader
  // that finds it clear while another thread builds one asks no sooner
  // than that build, and answers null as if it had come first.
  mutable std::atomic<bool> index_built_{false};
};
