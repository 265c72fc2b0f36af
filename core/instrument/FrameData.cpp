/*
 * Keeps at most one field index per frame, built under index_lock_ for one layout and shared with
 * readers. A refill drops it, keeping it as a spare when no reader still holds it, so the next
 * build reuses its storage.
 */
#include "core/instrument/FrameData.h"

#include <utility>

#include "platform/sys/MutexLock.h"

CFrameData::CFrameData(const Bytes& bytes, const CFrameInfo& info) : bytes_(bytes) { info_.CopyFrom(info); }

CFrameData::CFrameData(Bytes&& bytes, CFrameInfo&& info) : bytes_(std::move(bytes)), info_(std::move(info)) {}

CFrameData::CFrameData(const CFrameData& other) : CFrameData(other.bytes_, other.info_) {}

void CFrameData::DropFieldIndex() {
  if (index_) {
    // A use count of 1 means only the frame holds it; an index a reader still holds is left to
    // that reader.
    if (index_.use_count() == 1) spare_index_ = std::move(index_);
    index_.reset();
  }
  indexed_layout_.reset();
  index_built_.store(false, std::memory_order_relaxed);
}

std::shared_ptr<const instrument::VariableFieldIndex> CFrameData::GetVariableFieldIndex(
    const std::shared_ptr<const instrument::VariableFieldLayout>& layout) const {
  sys::CMutexLock guard(index_lock_);
  // Held by the frame, the layout cannot be freed and replaced by another at
  // the same address while the index built for it is kept.
  if (!index_ || indexed_layout_ != layout) {
    if (spare_index_) {
      spare_index_->Rebuild(GetText(), info_.m_strHeader.size(), *layout);
      index_ = std::move(spare_index_);
    } else {
      index_ = std::make_shared<instrument::VariableFieldIndex>(GetText(), info_.m_strHeader.size(), *layout);
    }
    indexed_layout_ = layout;
    index_built_.store(true, std::memory_order_relaxed);
  }
  return index_;
}

std::shared_ptr<const instrument::VariableFieldIndex> CFrameData::HeldVariableFieldIndexLocked(
    const instrument::VariableFieldLayout* layout) const {
  sys::CMutexLock guard(index_lock_);
  // Compared by address, since the row writer passes a raw pointer; indexed_layout_ keeps that
  // layout alive, so the address cannot belong to another layout.
  if (!index_ || indexed_layout_.get() != layout) return nullptr;
  return index_;
}
