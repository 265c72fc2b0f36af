// The raw readers of CSensor: fixed fields are decoded in place from the
// frame's bytes; variable-length fields are first cut out of the frame's
// text by their delimiters.
#include <algorithm>
#include <cmath>

#include "core/instrument/FieldDecoding.h"
#include "core/instrument/FrameData.h"
#include "core/instrument/ResultCodes.h"
#include "core/instrument/Sensor.h"

using namespace instrument;

// The width FixedFieldFits checks. For example, a BF field given length 2 counts as 4 bytes, so at
// offset 10 it needs 14 bytes of frame. Every other type uses field_length as given.
unsigned CSensor::FixedFieldBytes() const {
  // The IEEE readers always take their full width, whatever length a
  // hand-made definition gives them.
  if (def_.data_type == kDataBF) return std::max(def_.field_length, 4u);
  if (def_.data_type == kDataBD) return std::max(def_.field_length, 8u);
  return def_.field_length;
}

bool CSensor::FixedFieldFits(const CFrameData& frame) const {
  // Checked in 64 bits against both the frame's size and the bytes really
  // held, so that no offset and length can reach outside the frame.
  const std::uint64_t end = std::uint64_t{def_.offset} + FixedFieldBytes();
  // A negative GetFrameSize counts as 0, so every fixed field of nonzero width then fails the
  // check.
  const std::uint64_t size = static_cast<std::uint64_t>(std::max(frame.GetFrameSize(), 0));
  // The frame may hold fewer bytes than its stated size, and the smaller bound wins. With offset
  // 10, width 4, size 14 and 12 bytes held, the field is refused.
  return end <= std::min<std::uint64_t>(size, frame.GetBytes().size());
}

// Only called once FixedFieldFits has passed.
const std::uint8_t* CSensor::FixedFieldStart(const CFrameData& frame) const {
  return frame.GetBytes().data() + def_.offset;
}

// On return, text may point into storage, so the caller must keep storage alive while text is in
// use. Fixed fields are read from the offset unchecked: the Extract methods run FixedFieldFits
// first.
int CSensor::ReadFieldView(const CFrameData& frame, std::string& storage, std::string_view& text) {
  if (def_.variable) return ReadVariableField(frame, storage, text);
  storage = FixedAsciiText(FixedFieldStart(frame), def_.field_length);
  text = storage;
  return kResultOk;
}

int CSensor::ReadFieldText(const CFrameData& frame, std::string& text) {
  text.clear();
  std::string_view view;
  const int result = ReadFieldView(frame, text, view);
  // A variable field without an escape is still a view into the frame's text, so it is copied
  // here. When the view already points at text's own buffer, no copy is made.
  if (result == kResultOk && view.data() != text.data()) text.assign(view);
  return result;
}

int CSensor::ReadUnsignedField(const CFrameData& frame, std::uint32_t& value) {
  const bool binary = def_.data_type == kDataBU || def_.data_type == kDataBULE;
  // Binary kinds are fixed-width only, so a variable binary field is refused before any read.
  if (binary && def_.variable) return kValueWrongDataType;
  if (binary) {
    const std::uint8_t* bytes = FixedFieldStart(frame);
    value = def_.data_type == kDataBU ? DecodeBigEndian(bytes, def_.field_length)
                                      : DecodeLittleEndian(bytes, def_.field_length);
    return kResultOk;
  }
  std::string storage;
  std::string_view text;
  // Variable fields and fixed AU fields go through ReadFieldView. Fixed HU and HS digits are
  // viewed straight in the frame's bytes, with no copy.
  if (def_.variable || def_.data_type == kDataAU) {
    if (const int result = ReadFieldView(frame, storage, text); result != kResultOk) return result;
  } else {
    // Hexadecimal digits, one per byte, taken as they are.
    text = std::string_view(reinterpret_cast<const char*>(FixedFieldStart(frame)), def_.field_length);
  }
  switch (def_.data_type) {
    case kDataHU:
      return DecodeHexDigits(text, value) ? kResultOk : kValueNotANumber;
    case kDataHS: {
      std::int32_t signed_value = 0;
      const bool ok = DecodeSignMagnitudeHex(text, signed_value);
      // The signed result is kept as its unsigned image, so -1 becomes 4294967295. ApplyFit turns
      // HS values back to signed before fitting. value is written even when decoding fails.
      value = static_cast<std::uint32_t>(signed_value);
      return ok ? kResultOk : kValueNotANumber;
    }
    default:
      // All other kinds, AU among them, go to ParseAsciiUnsigned, and its result code is returned
      // as is.
      return ParseAsciiUnsigned(text, value);
  }
}

int CSensor::ReadSignedField(const CFrameData& frame, std::int32_t& value) {
  // Every kind but AI is read as binary: BS big-endian, any other little-endian.
  if (def_.data_type != kDataAI) {
    if (def_.variable) return kValueWrongDataType;
    const std::uint8_t* bytes = FixedFieldStart(frame);
    const std::size_t length = def_.field_length;
    const std::uint32_t image =
        def_.data_type == kDataBS ? DecodeBigEndian(bytes, length) : DecodeLittleEndian(bytes, length);
    value = SignExtend(image, length);
    return kResultOk;
  }
  std::string storage;
  std::string_view text;
  if (const int result = ReadFieldView(frame, storage, text); result != kResultOk) return result;
  return ParseAsciiSigned(text, value);
}

int CSensor::ReadRealField(const CFrameData& frame, double& value) {
  // Kinds other than AF are read as IEEE values: BF as single, any other as double.
  // FixedFieldBytes has already made sure 4 or 8 bytes are in bounds.
  if (def_.data_type != kDataAF) {
    if (def_.variable) return kValueWrongDataType;
    const std::uint8_t* bytes = FixedFieldStart(frame);
    value = def_.data_type == kDataBF ? DecodeSingle(bytes) : DecodeDouble(bytes);
    // A NaN or infinite value decoded from the bytes is refused.
    return std::isfinite(value) ? kResultOk : kValueNotFinite;
  }
  std::string storage;
  std::string_view text;
  if (const int result = ReadFieldView(frame, storage, text); result != kResultOk) return result;
  return ParseAsciiReal(text, value);
}

// Only Optic3 fits use the integration time, so only they refresh it on each successful extract.
void CSensor::ReadOptic3IntegrationTime(const CFrameData& frame) {
  if (def_.fit_type == kFitOptic3) ReadIntegrationTime(&frame);
}

int CSensor::ExtractUnsigned(std::uint32_t* value, const CFrameData* frame) {
  // The cached value and the output are cleared first, so any failure below leaves 0 in both.
  last_unsigned_.store(0, std::memory_order_relaxed);
  if (value != nullptr) *value = 0;
  if (!HasValue()) return kValueNone;
  if (!IsUnsignedKind()) return kValueWrongDataType;
  if (frame == nullptr) return kValueNoFrame;
  // Fixed fields are bounds-checked before any read. Variable fields are located in the frame text
  // instead.
  if (!def_.variable && !FixedFieldFits(*frame)) return kValueFieldPastFrame;
  std::uint32_t raw = 0;
  if (const int result = ReadUnsignedField(*frame, raw); result != kResultOk) return result;
  // The integration time is refreshed only after the value was read, so a failed read leaves the
  // earlier time in place.
  ReadOptic3IntegrationTime(*frame);
  last_unsigned_.store(raw, std::memory_order_relaxed);
  if (value != nullptr) *value = raw;
  return kResultOk;
}

int CSensor::ExtractSigned(std::int32_t* value, const CFrameData* frame) {
  last_signed_.store(0, std::memory_order_relaxed);
  if (value != nullptr) *value = 0;
  if (!HasValue()) return kValueNone;
  if (frame == nullptr) return kValueNoFrame;
  if (!def_.variable && !FixedFieldFits(*frame)) return kValueFieldPastFrame;
  if (!IsSignedKind()) return kValueWrongDataType;
  std::int32_t raw = 0;
  if (const int result = ReadSignedField(*frame, raw); result != kResultOk) return result;
  ReadOptic3IntegrationTime(*frame);
  last_signed_.store(raw, std::memory_order_relaxed);
  if (value != nullptr) *value = raw;
  return kResultOk;
}

int CSensor::ExtractReal(double* value, const CFrameData* frame) {
  last_real_.store(0.0, std::memory_order_relaxed);
  if (value != nullptr) *value = 0.0;
  if (!HasValue()) return kValueNone;
  if (frame == nullptr) return kValueNoFrame;
  if (!def_.variable && !FixedFieldFits(*frame)) return kValueFieldPastFrame;
  if (!IsRealKind()) return kValueWrongDataType;
  double raw = 0.0;
  if (const int result = ReadRealField(*frame, raw); result != kResultOk) return result;
  ReadOptic3IntegrationTime(*frame);
  last_real_.store(raw, std::memory_order_relaxed);
  if (value != nullptr) *value = raw;
  return kResultOk;
}

// last_text_ is a plain string rather than an atomic, so the whole call holds lock_.
int CSensor::ExtractString(std::string* text, const CFrameData* frame) {
  sys::CScopedLock guard(lock_);
  last_text_.clear();
  if (text != nullptr) text->clear();
  if (!HasValue()) return kValueNone;
  if (!IsStringKind()) return kValueWrongDataType;
  if (frame == nullptr) return kValueNoFrame;
  if (!def_.variable && !FixedFieldFits(*frame)) return kValueFieldPastFrame;
  std::string field;
  if (const int result = ReadFieldText(*frame, field); result != kResultOk) return result;
  last_text_ = field;
  if (text != nullptr) *text = std::move(field);
  return kResultOk;
}

int CSensor::ReadIntegrationTime(const CFrameData* frame) {
  sys::CScopedLock guard(lock_);
  // Another sensor supplies the time. When it is null, the time becomes 0 with status
  // kValueNoIntegrationTime.
  CSensor* source = def_.integration_time_sensor;
  double fitted = 0.0;
  int result = kValueNoIntegrationTime;
  if (source != nullptr) {
    // Source types outside these cases, BULE and HU among them, report kValueWrongDataType.
    switch (source->GetDataType()) {
      case kDataBU:
      case kDataAU: {
        std::uint32_t raw = 0;
        result = source->ExtractUnsigned(&raw, frame);
        if (result == kResultOk) result = source->ApplyFit(&fitted, raw);
        break;
      }
      case kDataBS:
      case kDataAI: {
        std::int32_t raw = 0;
        result = source->ExtractSigned(&raw, frame);
        if (result == kResultOk) result = source->ApplyFit(&fitted, raw);
        break;
      }
      case kDataBF:
      case kDataBD:
      case kDataAF: {
        double raw = 0.0;
        result = source->ExtractReal(&raw, frame);
        if (result == kResultOk) result = source->ApplyFit(&fitted, raw);
        break;
      }
      default:
        result = kValueWrongDataType;
        break;
    }
  }
  // Time and status are stored even on failure. FitUngained checks the status before it divides by
  // the time.
  integration_time_ = fitted;
  integration_time_status_ = result;
  return result;
}
