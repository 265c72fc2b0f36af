// Counting a file's run of frames, and its going on behind stray bytes.
#include "core/telemetry/FollowingRun.h"

#include <algorithm>

#include "core/instrument/Instrument.h"
#include "core/telemetry/HeaderSearch.h"
#include "core/telemetry/TerminatorSearch.h"
#include "platform/sys/ByteInWord.h"

namespace telemetry {

namespace {

// How many of the `most` frames of `stride` bytes from `bytes`, after the
// first `known` (which do), begin with the header, compared as
// StartsWithHeader does (its first and last Word, no shorter than one),
// with those words of the header loaded once for the count rather than
// once a frame.
template <typename Word>
std::size_t CountFramesWithHeader(const std::uint8_t* bytes, std::size_t stride, std::size_t known,
                                  std::size_t most, const std::string& header) {
  const std::size_t last_at = header.size() - sizeof(Word);
  Word first, last;
  std::memcpy(&first, header.data(), sizeof first);
  std::memcpy(&last, header.data() + last_at, sizeof last);
  std::size_t count = known;
  for (bytes += known * stride; count < most; ++count, bytes += stride) {
    Word frame_first, frame_last;
    std::memcpy(&frame_first, bytes, sizeof frame_first);
    std::memcpy(&frame_last, bytes + last_at, sizeof frame_last);
    if (((frame_first ^ first) | (frame_last ^ last)) != 0) break;
  }
  return count;
}

}  // namespace

// The functions inline here are used in this file alone: a run of fixed
// frames goes on through them behind every few stray bytes. They are kept
// inline by force, as the compiler would call them from the run's
// resumption: a call cost a tenth of a resynchronisation.
[[gnu::always_inline]] inline std::size_t CFollowingRun::HeldFixedFrames(const FrameDescription& d,
                                                                       const ReceivedBytes& bytes,
                                                                       std::size_t known) {
  const std::size_t size = d.frame_size;
  const std::uint8_t* data = bytes.Data();
  const std::size_t whole = bytes.Size() / size;
  const std::size_t length = d.header.size();
  if (length >= 4 && length <= 8) return CountFramesWithHeader<std::uint32_t>(data, size, known, whole, d.header);
  if (length > 8 && length <= 16) return CountFramesWithHeader<std::uint64_t>(data, size, known, whole, d.header);
  std::size_t count = known;
  while (count < whole && StartsWithHeader(data + count * size, d)) ++count;
  return count;
}

std::size_t CFollowingRun::HeldTerminatedFrames(const FrameDescription& d, const ReceivedBytes& bytes,
                                                std::uint32_t* lengths, std::size_t most) {
  const std::uint8_t* data = bytes.Data();
  std::size_t size = bytes.Size();
  std::size_t count = 0;
  while (count < most) {
    const std::size_t length = TerminatedFrameLength(data, size, d);
    if (length == 0) break;
    lengths[count++] = static_cast<std::uint32_t>(length);
    data += length;
    size -= length;
  }
  return count;
}

std::size_t CFollowingRun::TerminatedFrameLength(const std::uint8_t* bytes, std::size_t size,
                                                 const FrameDescription& d) {
  if (size < d.header.size() || !StartsWithHeader(bytes, d)) return 0;
  // The first terminator within the largest frame an instrument may have,
  // as the terminator search finds it; one not held yet is for that search.
  const std::size_t end = std::min(size, d.header.size() + CInstrument::kMaxFrameSize);
  const std::uint8_t* hit = FindTerminator(bytes, bytes + end, d.terminator);
  if (hit == nullptr) return 0;
  return static_cast<std::size_t>(hit - bytes) + d.terminator.size();
}

[[gnu::always_inline]] inline std::size_t CFollowingRun::FirstHeaderStart(const std::uint8_t* bytes, std::size_t size, std::size_t end,
                                                   const FrameDescription& d) {
  // Stray bytes come a few at a time: the header nearly always begins
  // among the first eight bytes, looked at as one word (a loop over them
  // missed its exit at nearly every resynchronisation).
  const auto first = static_cast<std::uint8_t>(d.header[0]);
  if (size < sizeof(std::uint64_t)) return FindHeaderStart(bytes, 0, end, d);
  const std::size_t candidate = sys::FirstByteInWord(bytes, first);
  if (candidate >= end) return end;
  if (candidate == sizeof(std::uint64_t)) return FindHeaderStart(bytes, candidate, end, d);
  if (StartsWithHeader(bytes + candidate, d)) return candidate;
  return FindHeaderStart(bytes, candidate + 1, end, d);
}

std::size_t CFollowingRun::FindHeaderStart(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                                           const FrameDescription& d) {
  const auto first = static_cast<unsigned char>(d.header[0]);
  while (from < end) {
    const void* hit = std::memchr(bytes + from, first, end - from);
    if (hit == nullptr) return end;
    const auto position = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - bytes);
    if (StartsWithHeader(bytes + position, d)) return position;
    from = position + 1;
  }
  return end;
}

[[gnu::always_inline]] inline std::size_t CFollowingRun::HeldFixedFrameBehindStrayBytes(const FrameDescription& d,
                                                                 const ReceivedBytes& bytes, std::size_t window) {
  // The search for the header finds its first start, full or cut short by
  // the end, below the window; the frame must be held whole behind it.
  // Each start where a whole frame is held lies before any start cut short,
  // so the search looks only there, and at whole headers.
  const std::size_t size = bytes.Size();
  if (size < d.frame_size) return 0;
  const std::size_t end = std::min<std::size_t>(window, size - d.frame_size + 1);
  const std::size_t position = FirstHeaderStart(bytes.Data(), size, end, d);
  // None within reach, or at the front a header whose frame the count
  // found cut short.
  return position < end ? position : 0;
}

[[gnu::always_inline]] inline std::size_t CFollowingRun::HeldFrameBehindStrayBytes(const FrameDescription& d, const ReceivedBytes& bytes,
                                                            std::size_t window) {
  if (d.terminator.empty()) return HeldFixedFrameBehindStrayBytes(d, bytes, window);
  // The search for the one candidate header, within the search window: its
  // first start there, unless the bytes held end inside it.
  const std::uint8_t* data = bytes.Data();
  const std::size_t size = bytes.Size();
  bool partial = false;
  const std::size_t position = FindPatternStart(data, size, 0, window, d.header, partial);
  // At the front stands a header whose frame the count found cut short.
  if (position == 0 || position >= size || partial) return 0;
  // The cut that follows the search must not need to read either.
  return TerminatedFrameLength(data + position, size - position, d) != 0 ? position : 0;
}

[[gnu::always_inline]] inline std::size_t CFollowingRun::CountBehindStrayBytes(const FrameDescription& d, ReceivedBytes& bytes,
                                                 std::size_t window) {
  const std::size_t stray = HeldFrameBehindStrayBytes(d, bytes, window);
  if (stray == 0) return 0;
  bytes.Consume(stray);
  // The search compared the first frame's header already.
  frames_left_ = CountHeldFrames(d, bytes, 1);
  return stray;
}

[[gnu::always_inline]] inline std::size_t CFollowingRun::CountHeldFrames(const FrameDescription& d, const ReceivedBytes& bytes,
                                           std::size_t known) {
  terminated_ = !d.terminator.empty();
  if (!terminated_) {
    length_ = d.frame_size;
    return HeldFixedFrames(d, bytes, known);
  }
  next_ = 0;
  return HeldTerminatedFrames(d, bytes, lengths_.data(), lengths_.size());
}

bool CFollowingRun::Start(FrameDescription& d, ReceivedBytes& bytes, std::uint64_t instrument_changes,
                          std::size_t window, std::size_t& stray) {
  frames_left_ = CountHeldFrames(d, bytes, 0);
  // Stray bytes in front of the next header are skipped and counted as the
  // header search would skip them, so a run goes on after them instead of
  // leaving its frames to the search and the frame list. That search would
  // take the state lock only for what a file never has (a synchronisation
  // string to wait for, a pause reported by a port), and one enabled
  // ordinary instrument is its only candidate: the lock the caller holds is
  // the one the skip and its count need. The frame behind the stray bytes
  // follows no frame without a gap.
  stray = frames_left_ == 0 ? CountBehindStrayBytes(d, bytes, window) : 0;
  if (frames_left_ == 0) return false;
  d.contiguous = stray == 0;
  CopyFrameDescription(description_, d);
  frame_number_ = d.frame_number;
  counted_ = true;
  record_ = nullptr;
  head_changes_ = bytes.HeadChanges();
  instrument_changes_ = instrument_changes;
  return true;
}

bool CFollowingRun::Resume(CFrameData& record, ReceivedBytes& bytes, std::size_t window,
                           const sys::TimeStamp& stamp, std::size_t& stray) {
  // The skip and the count of Start, from the run's copy of the description
  // in place of the instrument's own, which would need the lock.
  stray = CountBehindStrayBytes(description_, bytes, window);
  if (stray == 0) return false;
  // Stray bytes stand between it and the frame before.
  Cut(record, bytes, stamp).m_bContiguous = 0;
  return true;
}

}  // namespace telemetry
