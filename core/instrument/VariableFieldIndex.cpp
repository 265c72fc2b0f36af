#include "core/instrument/VariableFieldIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/sys/ByteInWord.h"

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
    if (const std::size_t at = FirstInWord(from, c); at < 8) return from + at;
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
      if (const std::size_t at = FirstInWord(i, c); at < 8) return i + at;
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
  // of a frame, up to its terminator): the frame's last eight read at once,
  // those before `from` skipped.
  std::size_t FindInTail(char c, std::size_t from) const {
    const std::size_t size = text_.size();
    if (from >= size) return kAbsent;
    if (size < 8) {
      for (std::size_t i = from; i < size; ++i)
        if (text_[i] == c) return i;
      return kAbsent;
    }
    const std::size_t length = size - from;  // 1 to 7
    const std::size_t at = sys::FirstByteInWord(text_.data() + size - 8, static_cast<unsigned char>(c),
                                                static_cast<unsigned>(8 - length));
    return at < 8 ? size - 8 + at : kAbsent;
  }

  // The first of the eight characters from i on that is c, or 8.
  std::size_t FirstInWord(std::size_t i, char c) const {
    return sys::FirstByteInWord(text_.data() + i, static_cast<unsigned char>(c));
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
