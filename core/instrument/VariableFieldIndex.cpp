#include "core/instrument/VariableFieldIndex.h"

#include <endian.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace instrument {
namespace {

constexpr std::size_t kAbsent = std::string_view::npos;

// The chain's searches only move forward, so a character found absent from
// some position on stays absent for every later search; remembering that
// keeps thousands of missing delimiters from rescanning the frame.
class ForwardSearch {
 public:
  explicit ForwardSearch(std::string_view text) : text_(text) {}

  // Fields are mostly a few characters long: the eight characters from
  // `from` on are compared at once, and only a field longer than that is
  // looked for further.
  std::size_t Find(char c, std::size_t from) {
    if (from + 8 > text_.size()) return FindInTail(c, from);
    if (const int at = FirstInWord(from, c); at >= 0) return from + static_cast<std::size_t>(at);
    return FindBeyond(c, from + 8);
  }

 private:
  // The nearby characters are compared eight at a time, and only a search
  // beyond them asks what is known absent and calls the library.
  [[gnu::noinline]] std::size_t FindBeyond(char c, std::size_t from) {
    constexpr std::size_t kNearby = 16;
    const std::size_t near_end = std::min(text_.size(), from + kNearby);
    std::size_t i = from;
    for (; i + 8 <= near_end; i += 8) {
      if (const int at = FirstInWord(i, c); at >= 0) return i + static_cast<std::size_t>(at);
    }
    for (; i < near_end; ++i)
      if (text_[i] == c) return i;
    return near_end < text_.size() ? FindFar(c, near_end) : kAbsent;
  }

  std::size_t FindFar(char c, std::size_t from) {
    const auto code = static_cast<unsigned char>(c);
    std::uint64_t& word = absent_[code / 64];
    const std::uint64_t bit = std::uint64_t{1} << (code % 64);
    if ((word & bit) != 0) return kAbsent;
    const std::size_t at = text_.find(c, from);
    if (at == kAbsent) word |= bit;
    return at;
  }

  // The fewer than eight characters from `from` to the end (the last field
  // of a frame, up to its terminator): the frame's last eight read at once
  // and those before `from` shifted out before they are compared, so that
  // none of them can mark a character after it.
  std::size_t FindInTail(char c, std::size_t from) const {
    const std::size_t size = text_.size();
    if (from >= size) return kAbsent;
    if (size < 8) {
      for (std::size_t i = from; i < size; ++i)
        if (text_[i] == c) return i;
      return kAbsent;
    }
    const std::size_t length = size - from;  // 1 to 7
    const std::uint64_t word = LoadWord(size - 8) >> (8 * (8 - length));
    // The bytes shifted in are zeros, which a zero c would match: only a
    // match inside the tail counts.
    const int at = FirstZero(word ^ Repeated(c));
    return at >= 0 && static_cast<std::size_t>(at) < length ? from + static_cast<std::size_t>(at) : kAbsent;
  }

  // The first of the eight characters from i on that is c, or -1.
  int FirstInWord(std::size_t i, char c) const { return FirstZero(LoadWord(i) ^ Repeated(c)); }

  static constexpr std::uint64_t kOnes = 0x0101010101010101u;
  // The eight characters from i on, the first in the lowest byte.
  std::uint64_t LoadWord(std::size_t i) const {
    std::uint64_t word = 0;
    std::memcpy(&word, text_.data() + i, sizeof word);
    return le64toh(word);
  }
  static std::uint64_t Repeated(char c) { return kOnes * static_cast<unsigned char>(c); }
  // The lowest zero byte of the word, or -1. A byte is marked where it is
  // zero, and above a zero byte perhaps where it is not; the lowest marked
  // byte is exact.
  static int FirstZero(std::uint64_t word) {
    constexpr std::uint64_t kHighs = 0x8080808080808080u;
    const std::uint64_t zeros = (word - kOnes) & ~word & kHighs;
    return zeros == 0 ? -1 : std::countr_zero(zeros) / 8;
  }

  std::string_view text_;
  std::uint64_t absent_[4] = {};  // a bit per character code
};

// The chain of delimiters walked from the header on. A delimiter that does
// not occur is skipped: the next one is looked for from the same place.
class ChainWalk {
 public:
  ChainWalk(std::string_view text, std::size_t header_length)
      : text_(text), search_(text), position_(std::min(header_length, text.size())) {}

  // The start of the field after delimiter c, or kAbsent when c does not
  // occur from where the chain stands.
  std::size_t Step(char c) {
    const std::size_t at = search_.Find(c, position_);
    if (at == kAbsent) return kAbsent;
    position_ = at + 1;
    return position_;
  }

  // Where the last field that occurs (from `start`) ends: at the
  // terminator's first character, else at the end of the frame.
  std::size_t LastFieldEnd(const std::string& terminator, std::size_t start) {
    const std::size_t at = terminator.empty() ? kAbsent : search_.Find(terminator[0], start);
    return at == kAbsent ? text_.size() : at;
  }

 private:
  std::string_view text_;
  ForwardSearch search_;
  std::size_t position_;
};

}  // namespace

VariableFieldIndex::VariableFieldIndex(std::string_view text, std::size_t header_length,
                                       const VariableFieldLayout& layout) {
  Rebuild(text, header_length, layout);
}

void VariableFieldIndex::Rebuild(std::string_view text, std::size_t header_length,
                                 const VariableFieldLayout& layout) {
  const std::string& delimiters = layout.field_delimiters;
  const std::size_t count = delimiters.size();
  fields_.resize(count);
  ChainWalk walk(text, header_length);
  // A field ends where the next delimiter of the chain that occurs is
  // found: each field's end is settled by the next one's start, in the one
  // walk; the last one that occurs ends where the walk says.
  Field* last = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    Field& field = fields_[i];
    field.start = walk.Step(delimiters[i]);
    if (field.start == kAbsent) continue;
    if (last != nullptr) last->end = field.start - 1;
    last = &field;
  }
  if (last != nullptr) last->end = walk.LastFieldEnd(layout.terminator, last->start);
}

}  // namespace instrument
