// The variable-length fields of the frame one row is written from. Their
// index is built when the row's first such column asks for it, in storage
// the row writer keeps from frame to frame, and shared by the row's other
// columns: a frame costs one pass over its text however many of its fields
// are printed. An index the frame already holds for the layout (its checks
// read a field through their sensor) is borrowed instead, so the frame is
// walked once in all; asking the frame for it is the row's one lock.
#pragma once

#include <memory>
#include <string_view>

#include "core/instrument/FrameData.h"
#include "core/instrument/Sensor.h"
#include "core/instrument/VariableFieldIndex.h"
#include "core/instrument/VariableFieldLayout.h"

class CVariableFieldRow {
 public:
  // index: the storage, reused for every row.
  CVariableFieldRow(const CFrameData& frame, instrument::VariableFieldIndex& index)
      : frame_(&frame), text_(frame.GetText()), index_(index) {}
  // Storage for the rows of a conversion, each begun with its frame.
  explicit CVariableFieldRow(instrument::VariableFieldIndex& index) : index_(index) {}
  // indexed, when not null, is the frame's index of its fields already
  // built for indexed_layout (by the frame's checks): the row's fields of
  // that layout are found there, without a walk of their own.
  void Begin(const CFrameData& frame, const instrument::VariableFieldIndex* indexed = nullptr,
             const instrument::VariableFieldLayout* indexed_layout = nullptr) {
    frame_ = &frame;
    text_ = frame.GetText();
    layout_ = nullptr;
    escapes_ = false;
    indexed_ = indexed;
    indexed_layout_ = indexed_layout;
  }
  // Gives a borrowed index back before the frame is refilled, which then
  // rebuilds it in the same storage.
  void End() { borrowed_.reset(); }

  // The raw text of the sensor's field in this frame; false when the frame
  // does not have it. Inline, and small enough to be inlined: each column of
  // every row asks, and only the row's first column indexes the fields.
  bool Find(const CSensor& sensor, std::string_view& field) {
    const instrument::VariableFieldLayout* layout = sensor.GetVariableFieldLayout().get();
    if (layout != layout_) IndexFields(*layout);
    return sensor.FindVariableField(*fields_, text_, field);
  }
  // Whether a field of the frame may hold a "^" escape: looked for once in
  // the whole frame, as nearly no frame holds one.
  bool MayHoldEscapes() const { return escapes_; }

 private:
  // Out of line: once a row, where Find is once a column.
  void IndexFields(const instrument::VariableFieldLayout& layout);

  const CFrameData* frame_ = nullptr;
  std::string_view text_;  // the frame's, asked once a row
  instrument::VariableFieldIndex& index_;
  // The index the row's fields are found in: indexed_, the borrowed one or
  // index_.
  const instrument::VariableFieldIndex* fields_ = nullptr;
  const instrument::VariableFieldIndex* indexed_ = nullptr;
  const instrument::VariableFieldLayout* indexed_layout_ = nullptr;
  const instrument::VariableFieldLayout* layout_ = nullptr;  // the layout this row's fields are indexed for
  // The frame's own index for layout_, when it had one; else index_ holds it.
  std::shared_ptr<const instrument::VariableFieldIndex> borrowed_;
  bool escapes_ = false;
};
