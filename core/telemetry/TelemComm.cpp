// The resource object: construction, message reporting and the queries.
#include "core/telemetry/TelemComm.h"

#include "core/telemetry/SerialLink.h"
#include "core/telemetry/TelemCommSlot.h"
#include "core/telemetry/TelemetryReason.h"

namespace telemetry {

CTelemComm::CTelemComm(CommandSink* control, std::uint64_t id) : m_pControl(control), m_nId(id) {}

// Disconnect runs only for a serial resource, but JoinReader runs for every kind, after Disconnect
// has had its turn.
CTelemComm::~CTelemComm() {
  // A serial reader must not outlive the bytes and lists it works on.
  if (IsSerial()) Disconnect();
  JoinReader();
}

// With a null control nothing is queued; each command carries the resource's name and id.
void CTelemComm::Queue(int type) {
  if (m_pControl != nullptr) m_pControl->QueueCommand(m_strName, m_nId, type);
}

// The reason text for the code is appended to every line. Without a control the line is always
// kept here; with one it is kept only when the control declines it. The messages command is queued
// for either kind with a control, even when the control took the line.
void CTelemComm::ReportLine(const std::string& text, std::uint32_t code, bool failure, int current_error) {
  const bool with_control = m_nKind == kKindFileWithControl || m_nKind == kKindSerialWithControl;
  std::string line = text;
  line += ResourceReasonText(code, m_dwLastError, m_bConnecting, m_nFileErrorCause, current_error);
  // Kept by the control in the order of reporting: a line held here would
  // reach the log whenever the processing thread next looked, before or
  // after the control's own lines reported around it.
  if (!with_control || m_pControl == nullptr || !m_pControl->TakeResourceMessage(line, failure)) {
    Lock lock(m_messageLock);
    m_messages.push_back({std::move(line), failure});
  }
  if (with_control) Queue(kCommandMessages);
}

void CTelemComm::TakeMessage(std::string& out) {
  bool failure = false;
  TakeMessage(out, failure);
}

// First in, first out; with nothing kept, out is empty and failure is false.
void CTelemComm::TakeMessage(std::string& out, bool& failure) {
  Lock lock(m_messageLock);
  out.clear();
  failure = false;
  if (m_messages.empty()) return;
  out = std::move(m_messages.front().line);
  failure = m_messages.front().failure;
  m_messages.pop_front();
}

ResourceState CTelemComm::GetState() const {
  Lock lock(m_stateLock);
  // An abort code outranks every other state, for a file resource too.
  if (m_nAbortCode != 0) return kStateAborted;
  if (!IsSerial()) return kStateNotSerial;
  if (!m_bPortOpen) return kStateNotConnected;
  // Synchronised counts only with a non-empty sync string; otherwise an open port is waiting or
  // reading.
  if (m_bResourceSynchronized && !m_strSyncString.empty()) return kStateSynchronized;
  return m_bWaiting ? kStateWaiting : kStateReading;
}

InstrumentState CTelemComm::GetInstrumentState(const std::string& header) const {
  // Checked before the lock: a file resource answers this whatever is attached.
  if (!IsSerial()) return kInstrumentNotSerial;
  Lock lock(m_listLock);
  const int index = FindSlot(header);
  if (index < 0) return kInstrumentNotAttached;
  const InstrumentSlot& slot = *m_instruments[static_cast<std::size_t>(index)];
  if (!slot.description.enabled) return kInstrumentNotEnabled;
  return slot.found ? kInstrumentFound : kInstrumentWaiting;
}

int CTelemComm::GetInstrumentCount() const {
  Lock lock(m_listLock);
  return m_nInstrumentCount;
}

void CTelemComm::GetInstrumentHeader(std::string& out, int index) const {
  Lock lock(m_listLock);
  // A negative index reads the first header; one past the end leaves out empty. With two
  // instruments, -3 gives the first header and 2 gives "".
  if (index < 0) index = 0;
  out.clear();
  if (static_cast<std::size_t>(index) < m_instruments.size())
    out = m_instruments[static_cast<std::size_t>(index)]->description.header;
}

// The first slot with that header wins; -1 when none matches.
int CTelemComm::FindSlot(const std::string& header) const {
  for (std::size_t i = 0; i < m_instruments.size(); ++i)
    if (m_instruments[i]->description.header == header) return static_cast<int>(i);
  return -1;
}

CTelemComm::InstrumentSlot* CTelemComm::CurrentSlot() const {
  // The atomic is read once, so the bounds test and the index use the same value; -1 gives null.
  const int index = m_nCurrentInstrument;
  if (index < 0 || static_cast<std::size_t>(index) >= m_instruments.size()) return nullptr;
  return m_instruments[static_cast<std::size_t>(index)].get();
}

std::uint32_t CTelemComm::GetBytesDiscarded() const { return m_nBytesDiscarded; }

void CTelemComm::ResetBytesDiscarded() { m_nBytesDiscarded = 0; }

std::uint32_t CTelemComm::TakeAbortCode() {
  std::uint32_t code = 0;
  {
    Lock lock(m_stateLock);
    code = m_nAbortCode;
    m_nAbortCode = 0;
  }
  // Queued even when the code taken was 0.
  if (m_nKind == kKindSerialWithControl) Queue(kCommandStateChanged);
  return code;
}

int CTelemComm::TakeFileError() {
  Lock lock(m_stateLock);
  const int cause = m_nFileErrorCause;
  // Only the cause is cleared; a failed read still stops the file.
  m_nFileErrorCause = 0;
  return cause;
}

bool CTelemComm::IsEndOfFile() const {
  Lock lock(m_stateLock);
  return m_bEndOfFile;
}

bool CTelemComm::IsFileOpen() const { return m_pFile != nullptr && m_pFile->IsOpen(); }

// On false, out is left unchanged.
bool CTelemComm::GetFileSettings(FileSettings& out) const {
  if (!IsFile()) return false;
  out = m_fileSettings;
  return true;
}

bool CTelemComm::GetSerialSettings(SerialSettings& out) const {
  if (!IsSerial()) return false;
  out = m_serialSettings;
  return true;
}

}  // namespace telemetry
