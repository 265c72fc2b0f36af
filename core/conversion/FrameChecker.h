// The checks every frame passes before its row is built: frame counter,
// check sum and NMEA check sum, the Process Depth decision, and the byte
// accounting that keeps the log file position of the current frame (where
// its time tag lies) and counts resynchronisations.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/conversion/BrivenParameters.h"
#include "core/conversion/ByteSum.h"
#include "core/conversion/ConversionState.h"
#include "core/instrument/FieldDecoding.h"
#include "core/instrument/FrameData.h"
#include "core/instrument/VariableFieldIndex.h"
#include "core/instrument/VariableFieldLayout.h"

class CQelTelemetryDoc;
class CSensor;

class CFrameChecker {
 public:
  // Bytes of the time tag that follows each frame of a time-tagged log.
  static constexpr std::uint32_t kTimeTagBytes = 7;

  void Reset();

  // Finds the check sensors of instrument 0 for the checks the parameters
  // ask for. Returns the warning text to show when a wanted sensor is
  // missing (empty when none); it is logged here already.
  std::string FindFrameCounterCheck(CQelTelemetryDoc& doc, const CBrivenParameters& params,
                                    const std::string& file_type, const std::string& header);
  std::string FindCheckSumCheck(CQelTelemetryDoc& doc, const CBrivenParameters& params,
                                const std::string& file_type, const std::string& header);

  // Tests one frame and decides whether it is written. Inline, as it runs
  // for every frame: a frame that holds every field the checks read (nearly
  // every frame) has them read in place; any other by their sensors.
  void CheckFrame(CQelTelemetryDoc& doc, const CFrameData& frame, const CBrivenParameters& params,
                  ConversionCounters& counters) {
    counters.frames_processed = static_cast<std::uint32_t>(frame.GetFrameNumber());
    const int frame_size = frame.GetFrameSize();
    m_nFrameSize = frame_size;
    // The bytes of the frame's size that it really holds, which the field
    // readers may read.
    const std::size_t readable = std::min<std::size_t>(std::max(frame_size, 0), frame.GetBytes().size());
    m_nReadable = readable;
    if (readable >= m_nInPlaceReach) {
      CheckInPlace(doc, frame, counters);
    } else if (!CheckBySensors(doc, frame, readable, counters)) {
      return;
    }
    StepDepth(params);
  }

  // Adds the frame and the bytes the resource skipped before it to the
  // position in the log file. A frame size of 0 accounts skipped bytes
  // only (no frame came). A frame that follows the last one without a gap
  // (cut in the same pass over the bytes read) has nothing skipped before
  // it, so the resource is not asked.
  void AccountDiscardedBytes(CQelTelemetryDoc& doc, std::uint32_t frame_size, bool done, bool time_tags,
                             ConversionCounters& counters, bool follows_last = false) {
    // Inline, as it runs for every frame.
    const std::uint32_t discarded = follows_last ? 0 : TakeSkippedBytes(doc);
    counters.bytes_discarded = discarded;
    counters.bytes_consumed += static_cast<std::uint64_t>(frame_size) + discarded;
    // The time tag behind the previous frame is skipped like any stray byte;
    // only what lies beyond it means the header was lost.
    const std::uint32_t tag_part = std::min(discarded, m_nTagBytesExpected);
    m_nTagBytesExpected -= tag_part;
    const std::uint32_t lost = discarded - tag_part;
    if (!done && counters.frames_processed > 1 && lost > 0) ++counters.resynchronizations;
    if (frame_size > 0) m_nTagBytesExpected = time_tags ? kTimeTagBytes : 0;
  }

  int GetFrameCounterIndex() const { return m_nFrameCounterIndex; }
  int GetCheckSumIndex() const { return m_nCheckSumIndex; }
  int GetNmeaCheckSumIndex() const { return m_nNmeaCheckSumIndex; }
  bool ShouldWrite() const { return m_bWrite; }
  int GetFrameSize() const { return m_nFrameSize; }
  // The bytes of the checked frame's size that it really holds: what its
  // row's field readers may read.
  std::size_t GetReadableSize() const { return m_nReadable; }
  // The checked frame's index of its variable-length fields, when its text
  // frame counter's check built one (for GetIndexedLayout); else null. The
  // frame's row finds its fields of that layout there.
  const instrument::VariableFieldIndex* GetIndexedFields() const {
    return m_bFieldsIndexed ? &m_textFields : nullptr;
  }
  const instrument::VariableFieldLayout* GetIndexedLayout() const { return m_frameCounterText.layout; }
  // The residue of this frame's check sum, valid when ResidueKnown; else
  // ResidueError is the code to show (0 when the sum was not tested).
  bool ResidueKnown() const { return m_nResidueError == 0 && m_bResidueTested; }
  int GetResidue() const { return m_nCheckSumResidue; }
  int GetResidueError() const { return m_nResidueError; }

 private:
  // The checks of a frame that holds every field they read, each read at
  // its place. Every field lies inside the frame's bytes, so the sum runs
  // up to its own field; without a sum the residue stays unknown, as reset.
  void CheckInPlace(CQelTelemetryDoc& doc, const CFrameData& frame, ConversionCounters& counters) {
    const std::uint8_t* bytes = frame.GetBytes().data();
    if (m_pFrameCounter != nullptr)
      TestFrameCounter(doc, frame, ReadFixedField(bytes, m_frameCounterField), counters);
    if (m_pCheckSum != nullptr)
      TestCheckSum(doc, frame, ReadFixedField(bytes, m_checkSumField), m_checkSumField.offset, counters);
  }
  // The checks of any other frame, each field read by its sensor where it
  // cannot be read in place; false when a sensor could not be read.
  bool CheckBySensors(CQelTelemetryDoc& doc, const CFrameData& frame, std::size_t readable,
                      ConversionCounters& counters);
  // Each check of a frame whose sensor there is; readable: the bytes of
  // the frame's size that it holds.
  bool CheckFrameCounter(CQelTelemetryDoc& doc, const CFrameData& frame, std::size_t readable,
                         ConversionCounters& counters);
  bool CheckSum(CQelTelemetryDoc& doc, const CFrameData& frame, std::size_t readable, ConversionCounters& counters);
  bool CheckNmeaSum(CQelTelemetryDoc& doc, const CFrameData& frame, std::size_t readable,
                    ConversionCounters& counters);
  // What each check makes of the value its field holds; summed: the bytes
  // of the frame before the sum's field. An error is told out of line.
  void TestFrameCounter(CQelTelemetryDoc& doc, const CFrameData& frame, long value, ConversionCounters& counters) {
    if (m_bResynchronize) {
      m_nExpectedFrameCounter = static_cast<int>(value);
      m_bResynchronize = false;
    } else if (value != m_nExpectedFrameCounter) {
      CountFrameCounterError(doc, frame, counters);
    }
    // The counter is 8 bits wide whatever the field holds.
    m_nExpectedFrameCounter = m_nExpectedFrameCounter == 255 ? 0 : m_nExpectedFrameCounter + 1;
  }
  void TestCheckSum(CQelTelemetryDoc& doc, const CFrameData& frame, long value, std::size_t summed,
                    ConversionCounters& counters) {
    const unsigned sum = conversion::LowByteOfSum(frame.GetBytes().data(), summed);
    m_nCheckSumResidue = static_cast<int>((static_cast<unsigned long>(value) + sum) & 0xFFu);
    m_nResidueError = 0;
    m_bResidueTested = true;
    if (m_nCheckSumResidue != 0) CountCheckSumError(doc, frame, counters);
  }
  void CountFrameCounterError(CQelTelemetryDoc& doc, const CFrameData& frame, ConversionCounters& counters);
  void CountCheckSumError(CQelTelemetryDoc& doc, const CFrameData& frame, ConversionCounters& counters);
  void StepDepth(const CBrivenParameters& params) {
    const int depth = std::max(params.m_nProcessDepth, 1);
    ++m_nDepthCounter;
    if (m_nDepthCounter >= depth) {
      m_bWrite = true;
      m_nDepthCounter = 0;
    } else {
      m_bWrite = false;
    }
  }
  // Asks the resource what it skipped before the frame; 0 when it cannot tell.
  static std::uint32_t TakeSkippedBytes(CQelTelemetryDoc& doc);

  // Where a check sensor's value stands when it is the form nearly every
  // frame counter and check sum has, a fixed binary unsigned field: settled
  // when the sensor is found, so a frame's value is read in place.
  struct FixedField {
    bool fixed = false;
    std::size_t offset = 0;
    std::size_t length = 0;
  };
  static FixedField PlanFixedField(const CSensor* sensor);
  // Where a frame counter stands when it is an ASCII frame's integer text
  // field (AI): the index of its field in its instrument's chain of
  // delimiters, settled when the sensor is found. Each frame's fields are
  // then indexed in the checker's own storage (which the frame's row
  // borrows) and the counter read where it stands, with the sensor's own
  // parse: the sensor's path built the frame's index under its lock, in
  // storage shared by the frame's readers, and copied the text.
  struct TextField {
    const instrument::VariableFieldLayout* layout = nullptr;  // null: read by the sensor
    std::size_t index = 0;
  };
  static TextField PlanTextField(const CSensor* sensor);
  // The signed value of the field, or false when the sensor must read it
  // (a missing field, a "^" escape, a value that is an error).
  bool ReadTextField(const CFrameData& frame, const TextField& field, long& value);
  // Settles, once the check sensors are found, how many bytes a frame must
  // hold for all its checks to be read in place (none: never).
  void PlanInPlaceChecks();
  static std::uint32_t ReadFixedField(const std::uint8_t* bytes, const FixedField& field) {
    // Frame counters and check sums are nearly always one byte.
    bytes += field.offset;
    return field.length == 1 ? bytes[0] : instrument::DecodeBigEndian(bytes, field.length);
  }
  static int ReadCheckValue(CSensor& sensor, const FixedField& field, const CFrameData& frame, std::size_t readable,
                            bool force_unsigned, long& value);
  static int ReadCheckValueBySensor(CSensor& sensor, const CFrameData& frame, bool force_unsigned, long& value);

  int m_nFrameCounterIndex = -1;
  int m_nCheckSumIndex = -1;
  int m_nNmeaCheckSumIndex = -1;
  // The instrument owns its sensors for the whole conversion; looked up
  // once, not through the control for every frame.
  CSensor* m_pFrameCounter = nullptr;
  CSensor* m_pCheckSum = nullptr;
  CSensor* m_pNmeaCheckSum = nullptr;
  FixedField m_frameCounterField;
  TextField m_frameCounterText;
  // The fields of the checked frame, indexed by its text counter's check.
  instrument::VariableFieldIndex m_textFields;
  bool m_bFieldsIndexed = false;
  FixedField m_checkSumField;
  FixedField m_nmeaCheckSumField;
  std::size_t m_nInPlaceReach = SIZE_MAX;
  bool m_bResynchronize = true;
  int m_nExpectedFrameCounter = 0;
  int m_nCheckSumResidue = 0;
  int m_nResidueError = 0;
  bool m_bResidueTested = false;
  int m_nFrameSize = 0;
  std::size_t m_nReadable = 0;
  bool m_bWrite = true;
  int m_nDepthCounter = 0;
  // Time-tag bytes still expected among the skipped bytes behind the last
  // accounted frame: they are part of the log's layout, not lost sync.
  std::uint32_t m_nTagBytesExpected = 0;
};
