// The bytes a communications resource has received and not yet cut into
// frames, oldest first. One contiguous buffer with a head offset: the
// searches scan it with memchr/memcmp, and dropping bytes from the front is
// an offset move, not a copy per byte. A file is read straight into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace telemetry {

class ReceivedBytes {
 public:
  const std::uint8_t* Data() const { return bytes_.get() + head_; }
  std::uint8_t* MutableData() { return bytes_.get() + head_; }
  std::size_t Size() const { return end_ - head_; }
  bool Empty() const { return Size() == 0; }

  void Append(const void* data, std::size_t count);
  // Room for `count` bytes behind those held, for a reader to fill in
  // place, without a copy through a buffer of its own; Appended then keeps
  // the first `filled` of them. Nothing else may change the bytes between.
  std::uint8_t* AppendSpace(std::size_t count);
  void Appended(std::size_t filled) { end_ += filled; }
  // Puts bytes in front of the oldest byte (a line search puts the
  // instrument's header there, so the next frame begins with it).
  void Prepend(const void* data, std::size_t count);
  // Drops up to count bytes from the front. Inline: every frame cut ends
  // with it.
  void Consume(std::size_t count) {
    if (count > Size()) count = Size();
    if (count == 0) return;
    ++head_changes_;
    head_position_ += count;
    head_ += count;
    if (head_ == end_) Clear();
  }
  void Clear();

  // Counts the changes at the front (consumed, prepended or cleared bytes).
  // While it stays the same, the bytes held begin with the same bytes as
  // before, so a scan that found nothing in them need not look again.
  std::uint64_t HeadChanges() const { return head_changes_; }

  // Where the oldest byte held stands in the stream of bytes received: the
  // count of bytes consumed so far. Prepended bytes stand at no place of
  // the stream and shift every later byte's place, so Prepends() counts
  // them: positions remembered before a prepend no longer mean the same.
  std::uint64_t HeadPosition() const { return head_position_; }
  std::uint64_t Prepends() const { return prepends_; }

 private:
  // The buffer is compacted only when the dead space in front outweighs
  // the live bytes, so each byte is moved a bounded number of times.
  void CompactIfWorthwhile();
  // A new buffer of `capacity` bytes, holding the live bytes from `head` on.
  void Reallocate(std::size_t capacity, std::size_t head);

  // Not zero-filled: only bytes received are ever read. The live bytes are
  // [head_, end_) of the buffer's capacity_.
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t capacity_ = 0;
  std::size_t head_ = 0;
  std::size_t end_ = 0;
  std::uint64_t head_changes_ = 0;
  std::uint64_t head_position_ = 0;
  std::uint64_t prepends_ = 0;
};

}  // namespace telemetry
