#include "core/conversion/VariableFieldRow.h"

#include <cstring>

void CVariableFieldRow::IndexFields(std::string_view text, const instrument::VariableFieldLayout& layout) {
  borrowed_ = frame_->HeldVariableFieldIndex(&layout);
  if (!borrowed_) index_.Rebuild(text, frame_->GetHeader().size(), layout);
  layout_ = &layout;
  escapes_ = !text.empty() && std::memchr(text.data(), '^', text.size()) != nullptr;
}
