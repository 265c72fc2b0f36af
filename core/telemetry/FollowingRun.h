// A file's run of frames: the frames of its one instrument that stand whole
// one after the other at the front of the bytes read, counted when the
// first of them is cut, so that each later one is cut straight into the
// record its receiver hands back, with no search, no instrument looked up,
// no size checked and no header compared again. Terminated frames are
// measured, each found whole, as they are counted (a few dozen at a time, as
// their lengths are kept). A run of fixed frames that meets stray bytes goes
// on behind them, as the header search would skip them.
//
// The resource holds the bytes and passes them to each call, so that the
// cut of every frame, inline, reaches them as directly as its own fields.
// Only the processing thread, which alone cuts a file's frames, uses a run:
// it needs no lock.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "core/instrument/FrameData.h"
#include "core/telemetry/FrameFactory.h"
#include "core/telemetry/ReceivedBytes.h"
#include "platform/sys/Time.h"

namespace telemetry {

class CFollowingRun {
 public:
  // Whether the run's count holds the next frame, as far as the run knows:
  // frames left in it, only its own cuts have moved the front of the bytes,
  // and the instruments have not changed since it was counted.
  bool GoesOn(const ReceivedBytes& bytes, const std::atomic<std::uint64_t>& instrument_changes) const {
    return frames_left_ != 0 && Undisturbed(bytes, instrument_changes);
  }
  // The same but the count.
  bool Undisturbed(const ReceivedBytes& bytes, const std::atomic<std::uint64_t>& instrument_changes) const {
    return head_changes_ == bytes.HeadChanges() &&
           instrument_changes_ == instrument_changes.load(std::memory_order_relaxed);
  }
  // Whether a run of fixed frames was counted that can go on behind stray
  // bytes once its count is spent.
  bool CanResume() const { return counted_ && !terminated_; }
  // No frame left in the count.
  void Forget() { frames_left_ = 0; }
  // The number of the run's last frame, which its instrument's own number
  // must take before anything else numbers that instrument's frames.
  int FrameNumber() const { return frame_number_; }
  // The run's number went back to its instrument, which numbers the frames
  // from here on: the run neither goes on nor resumes until counted again.
  void Drop() {
    frames_left_ = 0;
    counted_ = false;
  }

  // Counts the frames of the instrument `d` describes at the front of the
  // bytes; when none stands there, skips the stray bytes in front of its
  // next whole frame within the search window, as the header search would,
  // into `stray`, and counts from there. The run keeps a copy of `d`, and
  // numbers its frames on from `d`'s number, in a count of its own (see
  // FrameNumber). False when no frame is counted (the bytes then
  // unchanged). Under the lock that guards `d`.
  bool Start(FrameDescription& d, ReceivedBytes& bytes, std::uint64_t instrument_changes, std::size_t window,
             std::size_t& stray);
  // A run of fixed frames whose count ended at stray bytes goes on behind
  // them, as Start would count it again: the stray bytes skipped into
  // `stray`, the frames behind them counted, the first of them cut into
  // `record` (not contiguous). The run's copy of its instrument's
  // description stands for the instrument, unchanged since (the caller
  // asked Undisturbed). False changes nothing.
  bool Resume(CFrameData& record, ReceivedBytes& bytes, std::size_t window, const sys::TimeStamp& stamp,
              std::size_t& stray);

  // The run's next frame into the record: what the header search and the
  // cut would do for a header at the front (nothing discarded, nothing to
  // report, the next frame number), from the run's copy of its
  // instrument's description. Returns the record's info, as filled in.
  CFrameInfo& Cut(CFrameData& record, ReceivedBytes& bytes, const sys::TimeStamp& stamp) {
    const int number = ++frame_number_;
    const std::size_t length = terminated_ ? lengths_[next_++] : length_;
    CFrameInfo& info = record.Refill(bytes.Data(), length);
    if (HoldsFrameBefore(record, number)) {
      // Only what differs from the frame before it, which may have been
      // the first behind stray bytes.
      info.m_nFrameNumber = number;
      info.m_nErrorWord = 0;
      info.m_bContiguous = 1;
      info.m_TimeStamp = stamp;
    } else {
      description_.frame_number = number;
      description_.time_stamp = stamp;
      FillFrameInfo(info, description_);
      description_.contiguous = true;  // every later frame of the run follows this one
      record_ = &record;
    }
    bytes.Consume(length);
    --frames_left_;
    head_changes_ = bytes.HeadChanges();
    return info;
  }

  // Whether the frame at `bytes` (at least its header's length held) begins
  // with the header. Most headers are a few bytes: compared by two
  // overlapping loads of a fixed size, inline, instead of a library call.
  static bool StartsWithHeader(const std::uint8_t* bytes, const FrameDescription& d) {
    const std::size_t length = d.header.size();
    const char* header = d.header.data();
    if (length >= 4 && length <= 8) return SameEnds<std::uint32_t>(bytes, header, length);
    if (length > 8 && length <= 16) return SameEnds<std::uint64_t>(bytes, header, length);
    return std::memcmp(bytes, header, length) == 0;
  }
 private:
  // The length of a terminated frame standing whole at `bytes` (`size`
  // held from there), its terminator found within the largest frame an
  // instrument may have, or 0.
  static std::size_t TerminatedFrameLength(const std::uint8_t* bytes, std::size_t size, const FrameDescription& d);
  // The first and the last sizeof(Word) of `length` bytes (no fewer than
  // that) alike: between them they cover every byte.
  template <typename Word>
  static bool SameEnds(const void* a, const void* b, std::size_t length) {
    const auto* x = static_cast<const std::uint8_t*>(a);
    const auto* y = static_cast<const std::uint8_t*>(b);
    Word x_first, y_first, x_last, y_last;
    std::memcpy(&x_first, x, sizeof(Word));
    std::memcpy(&y_first, y, sizeof(Word));
    std::memcpy(&x_last, x + length - sizeof(Word), sizeof(Word));
    std::memcpy(&y_last, y + length - sizeof(Word), sizeof(Word));
    return ((x_first ^ y_first) | (x_last ^ y_last)) == 0;
  }
  // Whether the record still holds the frame this run cut just before the
  // frame numbered `number`, as the run filled it in: the same record, that
  // frame's number and the instrument's texts. A record refilled by
  // anything else meanwhile holds another number or other texts.
  bool HoldsFrameBefore(const CFrameData& record, int number) const {
    const CFrameInfo& info = record.GetInfo();
    return &record == record_ && info.m_nFrameNumber == number - 1 && description_.texts_key != 0 &&
           info.m_nTextsKey == description_.texts_key;
  }
  // Skips the stray bytes in front of the next whole frame of `d`, when the
  // search would find its header within the window and no cut behind it
  // needs a read, and counts the frames from there (the first one's header
  // is compared already). The bytes skipped, 0 when none (nothing changed).
  std::size_t CountBehindStrayBytes(const FrameDescription& d, ReceivedBytes& bytes, std::size_t window);
  // The frames of `d` standing whole one after the other at the front of
  // the bytes, the first `known` of them known to; their lengths kept.
  std::size_t CountHeldFrames(const FrameDescription& d, const ReceivedBytes& bytes, std::size_t known);
  // The same for fixed frames, whose headers are compared.
  static std::size_t HeldFixedFrames(const FrameDescription& d, const ReceivedBytes& bytes, std::size_t known);
  // The lengths of terminated frames standing whole one after the other at
  // the front, at most `most` of them, into `lengths`; returns their count.
  static std::size_t HeldTerminatedFrames(const FrameDescription& d, const ReceivedBytes& bytes,
                                          std::uint32_t* lengths, std::size_t most);
  // How many stray bytes stand in front of the next header of `d` within
  // the window, when the search would find it there and its frame is held
  // whole behind it; 0 when none do, or when finding or cutting that frame
  // needs the search or a read.
  static std::size_t HeldFrameBehindStrayBytes(const FrameDescription& d, const ReceivedBytes& bytes,
                                               std::size_t window);
  // The same for fixed frames: the header's first start within the window,
  // looked for only where a whole frame is held behind it (a start further
  // on is cut short or needs a read, and so is no skip either).
  static std::size_t HeldFixedFrameBehindStrayBytes(const FrameDescription& d, const ReceivedBytes& bytes,
                                                    std::size_t window);
  // The first of the `end` positions from `bytes` (`size` held) where the
  // header begins, or `end`; at least the header's length is held from each.
  static std::size_t FirstHeaderStart(const std::uint8_t* bytes, std::size_t size, std::size_t end,
                                      const FrameDescription& d);
  // The same from `from` on, by memchr.
  static std::size_t FindHeaderStart(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                                     const FrameDescription& d);

  // The instrument's description, a copy made with the count (under the
  // lock that guards the instrument's own), and the number of the run's
  // last frame: the run's own, which its owner writes back to the
  // instrument under that lock.
  FrameDescription description_;
  int frame_number_ = 0;
  bool counted_ = false;  // a run was counted and not dropped since
  const CFrameData* record_ = nullptr;  // the record its last frame was cut into
  std::size_t length_ = 0;              // each fixed frame's
  // Terminated frames: each one's length, the next frame's at `next_`.
  static constexpr std::size_t kMostTerminated = 64;
  bool terminated_ = false;
  std::array<std::uint32_t, kMostTerminated> lengths_{};
  std::size_t next_ = 0;
  std::size_t frames_left_ = 0;
  // What the bytes' front and the instruments were at the last count or cut.
  std::uint64_t head_changes_ = 0;
  std::uint64_t instrument_changes_ = 0;
};

}  // namespace telemetry
