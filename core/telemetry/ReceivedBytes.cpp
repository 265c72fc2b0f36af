/*
 * Holds the unconsumed bytes in one buffer whose live part is [head_, end_). Appending grows the
 * back, compacting first when the dead front outweighs the live bytes. Prepending reallocates only
 * when too little room stands in front. Every front change bumps head_changes_.
 */
#include "core/telemetry/ReceivedBytes.h"

#include <algorithm>
#include <cstring>

namespace telemetry {

void ReceivedBytes::Append(const void* data, std::size_t count) {
  if (count == 0) return;
  std::memcpy(AppendSpace(count), data, count);
  Appended(count);
}

std::uint8_t* ReceivedBytes::AppendSpace(std::size_t count) {
  CompactIfWorthwhile();
  // Grows to double the capacity, or to exactly the need when that is larger: capacity 64, 10
  // live, 80 asked gives max(128, 90) = 128.
  if (capacity_ - end_ < count) Reallocate(std::max(capacity_ * 2, Size() + count), 0);
  return bytes_.get() + end_;
}

void ReceivedBytes::Prepend(const void* data, std::size_t count) {
  if (count == 0) return;
  ++head_changes_;
  ++prepends_;
  if (head_ < count) {
    // Room in front: the live bytes move to the back of a buffer that
    // holds them and the prepended ones.
    const std::size_t capacity = std::max(capacity_, Size() + count);
    // Capacity 64, 10 live, 6 prepended with head_ at 2: the live bytes move to 54..64, and head_
    // then drops to 48.
    Reallocate(capacity, capacity - Size());
  }
  head_ -= count;
  std::memcpy(bytes_.get() + head_, data, count);
}

void ReceivedBytes::Clear() {
  ++head_changes_;
  head_position_ += Size();
  head_ = 0;
  end_ = 0;
}

void ReceivedBytes::CompactIfWorthwhile() {
  // Head 100 with 40 live compacts; head 30 with 40 live does not.
  if (head_ == 0 || head_ < Size()) return;
  std::memmove(bytes_.get(), bytes_.get() + head_, Size());
  end_ -= head_;
  head_ = 0;
}

void ReceivedBytes::Reallocate(std::size_t capacity, std::size_t head) {
  const std::size_t size = Size();
  auto moved = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
  if (size > 0) std::memcpy(moved.get() + head, Data(), size);
  bytes_ = std::move(moved);
  capacity_ = capacity;
  head_ = head;
  end_ = head + size;
}

}  // namespace telemetry
