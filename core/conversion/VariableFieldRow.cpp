/*
 * Points the row's field lookups at an index for the sensor's layout: the one Begin was given, one
 * the frame already holds, or the row's own storage rebuilt over this frame.
 */
#include "core/conversion/VariableFieldRow.h"

#include <cstring>

#include "core/instrument/HexEscape.h"

void CVariableFieldRow::IndexFields(const instrument::VariableFieldLayout& layout) {
  if (indexed_ != nullptr && &layout == indexed_layout_) {
    fields_ = indexed_;
  } else {
    borrowed_ = frame_->HeldVariableFieldIndex(&layout);
    if (!borrowed_) index_.Rebuild(text_, frame_->GetHeader().size(), layout);
    fields_ = borrowed_ ? borrowed_.get() : &index_;
  }
  layout_ = &layout;
  // Searched once per frame here, so no column pays for its own search.
  escapes_ = !text_.empty() && std::memchr(text_.data(), instrument::kFieldEscape, text_.size()) != nullptr;
}
