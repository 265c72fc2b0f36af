#include "core/conversion/FrameChecker.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/instrument/FieldDecoding.h"
#include "core/instrument/FrameData.h"
#include "core/instrument/HexEscape.h"
#include "core/instrument/NumberParse.h"
#include "core/instrument/ResultCodes.h"
#include "core/instrument/Sensor.h"
#include "core/instrument/SensorKeywords.h"
#include "core/instrument/VariableFieldIndex.h"
#include "core/telemetry/QelTelemetryDoc.h"
#include "platform/sys/Format.h"

namespace {

void LogFrameMessage(CQelTelemetryDoc& doc, const char* format, const CFrameData& frame) {
  doc.LogMessage(sys::Format(format, static_cast<unsigned>(frame.GetFrameNumber())));
}

std::string MissingSensorText(const char* kind, const std::string& file_type, const std::string& header,
                              const char* check) {
  return sys::Format("No valid %s sensor found in the %s for %s. No %s error checking will occur for the instrument.",
                     kind, file_type.c_str(), header.c_str(), check);
}

}  // namespace

void CFrameChecker::CountFrameCounterError(CQelTelemetryDoc& doc, const CFrameData& frame,
                                           ConversionCounters& counters) {
  LogFrameMessage(doc, "Frame counter error detected for frame index %u.\r\n", frame);
  m_bResynchronize = true;
  ++counters.frame_counter_errors;
}

void CFrameChecker::CountCheckSumError(CQelTelemetryDoc& doc, const CFrameData& frame, ConversionCounters& counters) {
  LogFrameMessage(doc, "Check sum error detected for frame index %u.\r\n", frame);
  m_bResynchronize = true;
  ++counters.check_sum_errors;
}

CFrameChecker::FixedField CFrameChecker::PlanFixedField(const CSensor* sensor) {
  FixedField field;
  if (sensor == nullptr || sensor->GetDataType() != instrument::kDataBU || sensor->IsVariable() ||
      !sensor->HasValue() || sensor->GetFitType() == instrument::kFitOptic3)
    return field;
  field.fixed = true;
  field.offset = sensor->GetOffset();
  field.length = sensor->GetFieldLength();
  return field;
}

CFrameChecker::TextField CFrameChecker::PlanTextField(const CSensor* sensor) {
  TextField field;
  if (sensor == nullptr || sensor->GetDataType() != instrument::kDataAI || !sensor->IsVariable() ||
      !sensor->HasValue() || sensor->GetFitType() == instrument::kFitOptic3 || sensor->GetVariableFieldIndex() < 0)
    return field;
  field.layout = sensor->GetVariableFieldLayout().get();
  field.index = static_cast<std::size_t>(sensor->GetVariableFieldIndex());
  return field;
}

// Inline, as it runs for every frame of a text instrument. The whole
// index is built, not only the walk to the counter: the frame's row finds
// its fields in it (IndexedFields) instead of walking the frame again.
inline bool CFrameChecker::ReadTextField(const CFrameData& frame, const TextField& field, long& value) {
  const std::string_view text = frame.GetText();
  m_textFields.Rebuild(text, frame.GetHeader().size(), *field.layout);
  m_bFieldsIndexed = true;
  std::size_t start = 0;
  std::size_t end = 0;
  if (!m_textFields.Find(field.index, start, end)) return false;
  const std::string_view digits = text.substr(start, end - start);
  // Nearly every counter is bare digits, which hold no escape and read
  // alike whatever reads them.
  std::uint32_t bare = 0;
  if (instrument::ParseBareDigits(digits, bare) != 0) {
    value = static_cast<long>(bare);
    return true;
  }
  // Escaped characters are the sensor's to decode.
  if (instrument::HoldsFieldEscape(digits)) return false;
  std::int32_t raw = 0;
  if (instrument::ParseAsciiSigned(digits, raw) != instrument::kResultOk) return false;
  value = raw;
  return true;
}

// Reads a check field: unsigned for BU (or when asked), else signed. A
// fixed binary unsigned field inside the frame is read in place: the value
// the sensor's reader gives, without its checks of kind and its record of
// the last value. Inline, as it runs for every frame; the sensor's reader
// stays out of line.
inline int CFrameChecker::ReadCheckValue(CSensor& sensor, const FixedField& field, const CFrameData& frame,
                                         std::size_t readable, bool force_unsigned, long& value) {
  if (field.fixed && field.offset + field.length <= readable) {
    value = static_cast<long>(ReadFixedField(frame.GetBytes().data(), field));
    return 0;
  }
  return ReadCheckValueBySensor(sensor, frame, force_unsigned, value);
}

int CFrameChecker::ReadCheckValueBySensor(CSensor& sensor, const CFrameData& frame, bool force_unsigned,
                                          long& value) {
  if (force_unsigned || sensor.GetDataType() == instrument::kDataBU) {
    std::uint32_t raw = 0;
    const int result = sensor.ExtractUnsigned(&raw, &frame);
    value = static_cast<long>(raw);
    return result;
  }
  std::int32_t raw = 0;
  const int result = sensor.ExtractSigned(&raw, &frame);
  value = raw;
  return result;
}

void CFrameChecker::Reset() { *this = CFrameChecker(); }

std::string CFrameChecker::FindFrameCounterCheck(CQelTelemetryDoc& doc, const CBrivenParameters& params,
                                                 const std::string& file_type, const std::string& header) {
  if (!params.m_nFrameCounterChecking) return {};
  m_nFrameCounterIndex = doc.FindFrameCounterSensor(0);
  if (m_nFrameCounterIndex != -1) {
    m_pFrameCounter = doc.GetSensor(0, m_nFrameCounterIndex);
    m_frameCounterField = PlanFixedField(m_pFrameCounter);
    m_frameCounterText = PlanTextField(m_pFrameCounter);
  }
  PlanInPlaceChecks();
  if (m_nFrameCounterIndex != -1) return {};
  std::string text = MissingSensorText("FRAME COUNTER", file_type, header, "frame counter");
  doc.LogMessage(text + "\r\n");
  return text;
}

std::string CFrameChecker::FindCheckSumCheck(CQelTelemetryDoc& doc, const CBrivenParameters& params,
                                             const std::string& file_type, const std::string& header) {
  if (!params.m_nCheckSumChecking) return {};
  m_nCheckSumIndex = doc.FindCheckSumSensor(0);
  m_nNmeaCheckSumIndex = doc.FindNmeaCheckSumSensor(0);
  if (m_nCheckSumIndex != -1) m_pCheckSum = doc.GetSensor(0, m_nCheckSumIndex);
  if (m_nNmeaCheckSumIndex != -1) m_pNmeaCheckSum = doc.GetSensor(0, m_nNmeaCheckSumIndex);
  m_checkSumField = PlanFixedField(m_pCheckSum);
  m_nmeaCheckSumField = PlanFixedField(m_pNmeaCheckSum);
  PlanInPlaceChecks();
  if (m_nCheckSumIndex != -1 || m_nNmeaCheckSumIndex != -1) return {};
  std::string text = MissingSensorText("CHECK SUM", file_type, header, "check sum");
  doc.LogMessage(text + "\r\n");
  return text;
}

void CFrameChecker::PlanInPlaceChecks() {
  // The NMEA sum runs over text up to its own field: its sensor reads it.
  m_nInPlaceReach = SIZE_MAX;
  if (m_pNmeaCheckSum != nullptr) return;
  std::size_t reach = 0;
  const std::pair<const CSensor*, FixedField> checks[] = {{m_pFrameCounter, m_frameCounterField},
                                                           {m_pCheckSum, m_checkSumField}};
  for (const auto& [sensor, field] : checks) {
    if (sensor == nullptr) continue;
    if (!field.fixed) return;
    reach = std::max(reach, field.offset + field.length);
  }
  m_nInPlaceReach = reach;
}

inline bool CFrameChecker::CheckFrameCounter(CQelTelemetryDoc& doc, const CFrameData& frame, std::size_t readable,
                                             ConversionCounters& counters) {
  long value = 0;
  if (m_frameCounterText.layout != nullptr && ReadTextField(frame, m_frameCounterText, value)) {
    TestFrameCounter(doc, frame, value, counters);
    return true;
  }
  if (ReadCheckValue(*m_pFrameCounter, m_frameCounterField, frame, readable, false, value) != 0) {
    LogFrameMessage(doc, "Frame counter sensor error for frame index %u.\r\n", frame);
    ++counters.frame_counter_errors;
    return false;
  }
  TestFrameCounter(doc, frame, value, counters);
  return true;
}

inline bool CFrameChecker::CheckSum(CQelTelemetryDoc& doc, const CFrameData& frame, std::size_t readable,
                                    ConversionCounters& counters) {
  long value = 0;
  const int result = ReadCheckValue(*m_pCheckSum, m_checkSumField, frame, readable, false, value);
  if (result != 0) {
    LogFrameMessage(doc, "Check sum sensor error for frame index %u.\r\n", frame);
    m_nResidueError = result;
    ++counters.check_sum_errors;
    return false;
  }
  // The sum never reaches past the frame, whatever offset the field has.
  const std::size_t offset = m_checkSumField.fixed ? m_checkSumField.offset : m_pCheckSum->GetOffset();
  TestCheckSum(doc, frame, value, std::min<std::size_t>(offset, frame.GetBytes().size()), counters);
  return true;
}

bool CFrameChecker::CheckNmeaSum(CQelTelemetryDoc& doc, const CFrameData& frame, std::size_t readable,
                                 ConversionCounters& counters) {
  long value = 0;
  const int result = ReadCheckValue(*m_pNmeaCheckSum, m_nmeaCheckSumField, frame, readable, true, value);
  if (result != 0) {
    LogFrameMessage(doc, "NMEA Check sum sensor error for frame index %u.\r\n", frame);
    // The plain sum, when there is one, was read and tested before: its
    // residue stays what it is.
    ++counters.check_sum_errors;
    return false;
  }
  // The characters between the leading "$" and the "*" before the field,
  // kept inside the frame.
  const CFrameData::Bytes& bytes = frame.GetBytes();
  const std::size_t offset = m_pNmeaCheckSum->GetOffset();
  const std::size_t end = std::min<std::size_t>(offset > 0 ? offset - 1 : 0, bytes.size());
  unsigned sum = 0;
  for (std::size_t i = 1; i < end; ++i) sum ^= bytes[i];
  if (static_cast<long>(sum) != value) {
    LogFrameMessage(doc, "NMEA Check sum error detected for frame index %u.\r\n", frame);
    m_bResynchronize = true;
    ++counters.check_sum_errors;
  }
  return true;
}

bool CFrameChecker::CheckBySensors(CQelTelemetryDoc& doc, const CFrameData& frame, std::size_t readable,
                                   ConversionCounters& counters) {
  // Each frame shows its own residue or none: never the last frame's.
  m_bResidueTested = false;
  m_nResidueError = 0;
  m_nCheckSumResidue = 0;
  // Nor its index of fields. (A frame checked in place has no text fields
  // read by the checks, and an instrument whose checks read one never has
  // its frames checked in place.)
  m_bFieldsIndexed = false;
  // A check sensor that cannot be read ends the checks of the frame; the
  // frame keeps the previous write decision. A check the switches leave
  // off has no sensor.
  if (m_pFrameCounter != nullptr && !CheckFrameCounter(doc, frame, readable, counters)) return false;
  if (m_pCheckSum != nullptr && !CheckSum(doc, frame, readable, counters)) return false;
  return m_pNmeaCheckSum == nullptr || CheckNmeaSum(doc, frame, readable, counters);
}

std::uint32_t CFrameChecker::TakeSkippedBytes(CQelTelemetryDoc& doc) {
  std::uint32_t discarded = 0;
  if (doc.TakeBytesDiscarded(discarded, 0) != 0) discarded = 0;
  return discarded;
}
