// Serial ports: connecting, the reader thread that waits for bytes with
// poll, the line status, the idle time-out, and disconnecting.
#include <cerrno>
#include <chrono>
#include <new>
#include <thread>

#include "core/telemetry/SerialLink.h"
#include "core/telemetry/TelemComm.h"
#include "core/telemetry/TelemCommSlot.h"
#include "core/telemetry/TelemetryCodes.h"
#include "platform/sys/Format.h"

namespace telemetry {

namespace {

// Passed to every read as its wait, so an idle port still gives the loop a turn at about this
// interval, and a stop request is seen within about one wait.
constexpr int kReaderWaitMs = 100;
// Break and framing errors are each reported at most this many times in a row; a status with
// neither resets both counts.
constexpr int kMaxLineErrorReports = 5;
constexpr unsigned kPurgeAll = sys::SerialPort::kPurgeTxAbort | sys::SerialPort::kPurgeRxAbort |
                               sys::SerialPort::kPurgeTxClear | sys::SerialPort::kPurgeRxClear;

}  // namespace

// Probe results of 0 and EBUSY both count as present, so a port another process holds open still
// exists.
bool CTelemComm::PortExists() const {
  Lock lock(m_stateLock);
  const int result = sys::SerialPort::Probe(m_strName);
  return result == 0 || result == EBUSY;
}

// File resources succeed without opening anything, and an already open port returns 0, so repeated
// calls are harmless. Any abort code still set refuses the connection.
std::uint32_t CTelemComm::Connect() {
  if (m_nKind == kKindNone) {
    ReportMessage("Unable to open serial port communications.\r\n", kResNotInitialized);
    return kResNotInitialized;
  }
  if (IsFile()) return 0;
  {
    Lock lock(m_stateLock);
    if (m_bPortOpen) return 0;
    if (m_nAbortCode != 0) {
      ReportMessage(sys::Format("Unable to open serial port communications on %s.\r\n", m_strName.c_str()),
                    kResAbortPending);
      return kResAbortPending;
    }
    // Fresh counts let the new connection report its own first break and framing errors.
    m_nFramingErrors = 0;
    m_nBreakErrors = 0;
    // The previous reader has ended (the port is closed); it is joined
    // before anything of the link is reused.
    JoinReader();
    // The link outlives connections but the device is made anew each time; a set factory supplies
    // it instead of the system device.
    if (!m_pLink) m_pLink = std::make_unique<SerialLink>();
    m_pLink->device = m_deviceFactory ? m_deviceFactory() : MakeSystemSerialDevice();
    if (m_pLink->device->Open(m_strName) != 0) {
      m_pLink->device.reset();
      // A failed open reports no message here; only the code tells the caller.
      return kResPortOpenFailed;
    }
    if (const std::uint32_t code = SetPortState(); code != 0) return code;
    m_bPortOpen = true;
  }
  // Started outside the state lock: the reader takes that lock in AbortReader and Disconnect, and
  // this call waits for the reader to signal.
  if (!StartReader()) return kResReaderNotStarted;
  ReportMessage(sys::Format("%s connection successful.\r\n", m_strName.c_str()), 0);
  if (m_nKind == kKindSerialWithControl) Queue(kCommandStateChanged);
  return 0;
}

// Timeouts and settings are saved before anything is changed, so ResetPort can restore them; every
// failing step resets and closes the port itself before returning.
std::uint32_t CTelemComm::SetPortState() {
  // A device that opened but is no terminal (/dev/null) fails here.
  if (const int error = m_pLink->device->SaveReadTimeouts(); error != 0) {
    ReportMessage(sys::Format("Unable to get serial port timeouts for %s.\r\n", m_strName.c_str()),
                  kResGetTimeoutsFailed, error);
    ResetPort();
    return kResGetTimeoutsFailed;
  }
  if (const int error = m_pLink->device->SaveSettings(); error != 0) {
    ReportMessage(sys::Format("Unable to get serial port settings for %s.\r\n", m_strName.c_str()),
                  kResGetStateFailed, error);
    ResetPort();
    return kResGetStateFailed;
  }
  sys::SerialLineSettings line;
  line.baud_rate = m_serialSettings.baud_rate;
  line.byte_size = m_serialSettings.byte_size;
  line.parity = m_serialSettings.parity;
  line.stop_bits = m_serialSettings.stop_bits;
  if (const int error = m_pLink->device->Configure(line); error != 0) {
    ReportMessage(sys::Format("Unable to set serial port settings for %s.\r\n", m_strName.c_str()),
                  kResSetStateFailed, error);
    ResetPort();
    return kResSetStateFailed;
  }
  if (const int error = m_pLink->device->SetBufferSizes(m_serialSettings.buffer_size, 0); error != 0) {
    ReportMessage(sys::Format("Unable to set serial communications buffer for %s.\r\n", m_strName.c_str()),
                  kResSetupFailed, error);
    ResetPort();
    return kResSetupFailed;
  }
  return 0;
}

// Joining from the reader itself is skipped, since a thread joining itself throws
// std::system_error.
void CTelemComm::JoinReader() {
  if (m_pLink && m_pLink->reader.joinable() && m_pLink->reader.get_id() != std::this_thread::get_id())
    m_pLink->reader.join();
}

bool CTelemComm::StartReader() {
  m_bConnecting = true;
  JoinReader();
  // Signals left from an earlier reader must not be taken for this one's.
  m_pLink->reader_started.ResetEvent();
  m_pLink->reader_ended.ResetEvent();
  m_pLink->stop_reader.ResetEvent();
  // Cleared so a Disconnect running before the new thread stores its id is not taken as coming
  // from the reader.
  m_pLink->reader_id.store(std::thread::id());
  try {
    m_pLink->reader = std::thread([this] { ReaderThread(); });
  } catch (const std::system_error&) {
    m_bConnecting = false;
    Lock lock(m_stateLock);
    ResetPort();
    return false;
  }
  // Index 0 means the reader got as far as reading; 1 means it ended first, having already
  // disconnected, so false is returned.
  const int which = sys::WaitForAnyEvent({&m_pLink->reader_started, &m_pLink->reader_ended}, sys::kInfinite);
  m_bConnecting = false;
  return which == 0;
}

// The OS error is always kept, but while a disconnect is closing the port no abort code is
// recorded.
void CTelemComm::AbortReader(std::uint32_t code, int os_error) {
  Lock lock(m_stateLock);
  m_dwLastError = os_error;
  if (!m_bClosing) m_nAbortCode = code;
}

void CTelemComm::ReaderThread() {
  // Stored before anything else so a Disconnect made from this thread knows not to signal or join
  // itself.
  m_pLink->reader_id.store(std::this_thread::get_id());
  bool started = false;
  std::vector<std::uint8_t> buffer;
  try {
    // Sized in size_t: a buffer size near the 32-bit limit must not wrap
    // round to a small buffer that the reads then overrun.
    buffer.assign(static_cast<std::size_t>(m_serialSettings.buffer_size) + 100u, 0);
  } catch (const std::bad_alloc&) {
    // The buffer stays empty, so the reader never signals started and disconnects itself below.
    AbortReader(kResBufferInitError, ENOMEM);
  }
  if (!buffer.empty()) {
    // Line errors from before the connection are not this reader's.
    sys::DWORD stale_errors = 0;
    m_pLink->device->TakeLineErrors(stale_errors);
    // With no error bits this zeroes the break and framing counts.
    CheckCommStatus(0);
    // The read is ready to wait for bytes: the port counts as started.
    m_pLink->reader_started.SetEvent();
    started = true;
    int idle_count = 0;
    // Lock(0) only polls the stop event; the loop also ends when a turn returns false after an
    // abort.
    while (ReaderTurn(buffer, idle_count) && !m_pLink->stop_reader.Lock(0)) {
    }
  }
  bool aborted = false;
  {
    Lock lock(m_stateLock);
    aborted = m_nAbortCode != 0;
  }
  // A stop asked for by Disconnect is neither an abort nor unstarted, so the reader only
  // disconnects on its own failures.
  if (aborted || !started) Disconnect();
  // Signalled last, so a waiting StartReader sees the port already reset.
  m_pLink->reader_ended.SetEvent();
}

// One turn: TRUE to go on.
bool CTelemComm::ReaderTurn(std::vector<std::uint8_t>& buffer, int& idle_count) {
  std::size_t received = 0;
  // Only buffer_size bytes are asked for; the rest of the buffer is spare.
  const int error = m_pLink->device->Read(buffer.data(), m_serialSettings.buffer_size, kReaderWaitMs, received);
  if (error != 0) {
    AbortReader(kResReadError, error);
    return false;
  }
  if (received > 0) {
    idle_count = 0;
    AppendBytes(buffer.data(), received);
  }
  sys::DWORD line_errors = 0;
  if (const int status_error = m_pLink->device->TakeLineErrors(line_errors); status_error != 0) {
    AbortReader(kResCommStatusError, status_error);
    return false;
  }
  if (line_errors != 0) CheckCommStatus(line_errors);
  // Runs every turn, empty ones included.
  ProcessReceived();
  if (received == 0) {
    // The count stops at the limit, so it cannot overflow; with a limit of 3, the third empty turn
    // in a row declares idle and so does each later one until bytes arrive.
    if (idle_count < m_nIdleLimit) ++idle_count;
    if (idle_count >= m_nIdleLimit) DeclareIdle();
  }
  return true;
}

void CTelemComm::DeclareIdle() {
  bool report = false;
  {
    // Both locks are held so the waiting flags and the cleared found marks change together.
    Lock list(m_listLock);
    Lock state(m_stateLock);
    m_bWaiting = true;
    m_bResourceSynchronized = false;
    for (auto& slot : m_instruments) slot->found = false;
    // Reported once per waiting spell; AppendBytes clears m_bWaitingReported when bytes arrive.
    report = m_nKind == kKindSerialWithControl && !m_bWaitingReported;
    m_bWaitingReported = true;
  }
  if (report) {
    Queue(kCommandStateChanged);
    ReportMessage(sys::Format("%s waiting for telemetry.\r\n", m_strName.c_str()), 0);
  }
}

std::uint32_t CTelemComm::CheckCommStatus(sys::DWORD line_errors) {
  const char* name = m_strName.c_str();
  const bool brk = (line_errors & sys::SerialPort::kErrorBreak) != 0;
  const bool frame = (line_errors & sys::SerialPort::kErrorFrame) != 0;
  if (brk && m_nBreakErrors < kMaxLineErrorReports) {
    ReportMessage(sys::Format("Break error on %s.\r\n", name), 0);
    ++m_nBreakErrors;
  }
  if (frame && m_nFramingErrors < kMaxLineErrorReports) {
    ReportMessage(sys::Format("Hardware framing error on %s.\r\n", name), 0);
    // On the fifth framing report (count 4 before the increment) the baud rate hint follows it.
    if (m_nFramingErrors == kMaxLineErrorReports - 1)
      ReportMessage(sys::Format("Detected possible incorrect baud rate on %s.\r\n", name), 0);
    ++m_nFramingErrors;
  }
  // Counts reset only on a status without break or framing, so a later burst is reported again.
  if (!brk && !frame) {
    m_nBreakErrors = 0;
    m_nFramingErrors = 0;
  }
  if (line_errors & sys::SerialPort::kErrorRxOver) ReportMessage(sys::Format("Input buffer overflow on %s.\r\n", name), 0);
  if (line_errors & sys::SerialPort::kErrorOverrun)
    ReportMessage(sys::Format("Character buffer overrun on %s.\r\n", name), 0);
  if (line_errors & sys::SerialPort::kErrorRxParity) ReportMessage(sys::Format("Rx parity error on %s.\r\n", name), 0);
  return 0;
}

std::uint32_t CTelemComm::Disconnect() {
  if (m_nKind == kKindNone) {
    ReportMessage("Unable to close serial port communications.\r\n", kResNotInitialized);
    return kResNotInitialized;
  }
  if (IsFile()) return 0;
  std::uint32_t abort_code = 0;
  {
    Lock lock(m_stateLock);
    // A port not open, or a disconnect already under way, returns 0; this also stops the reader's
    // own Disconnect from running during one made elsewhere.
    if (!m_bPortOpen || m_bClosing) return 0;
    m_bClosing = true;
    abort_code = m_nAbortCode;
  }
  const bool on_reader = m_pLink->reader_id.load() == std::this_thread::get_id();
  std::string message;
  if (abort_code != 0) {
    message = sys::Format("Telemetry acquisition aborted on %s.\r\n", m_strName.c_str());
  } else {
    message = sys::Format("%s disconnection successful.\r\n", m_strName.c_str());
  }
  // The reader is stopped and joined before ResetPort closes the device, so no read runs on a
  // closed device.
  if (!on_reader) {
    m_pLink->stop_reader.SetEvent();
    JoinReader();
  }
  ResetPort();
  // After an abort the reader's failure text follows as the reason.
  ReportMessage(message, abort_code);
  if (m_nKind == kKindSerialWithControl) Queue(kCommandStateChanged);
  return 0;
}

void CTelemComm::ResetPort() {
  if (m_pLink && m_pLink->device) {
    if (const int error = m_pLink->device->RestoreSettings(); error != 0) {
      ReportMessage(sys::Format("Unable to reset serial port timeouts for %s.\r\n", m_strName.c_str()),
                    kResResetFailed, error);
    }
    if (const int error = m_pLink->device->Purge(kPurgeAll); error != 0) {
      ReportMessage(sys::Format("Unable to purge serial port buffers for %s.\r\n", m_strName.c_str()),
                    kResResetFailed, error);
    }
  }
  // Headers are gathered under the list lock and disabled afterwards, since DisableAcquisition
  // takes that lock itself and reports each change.
  std::vector<std::string> headers;
  {
    Lock list(m_listLock);
    for (auto& slot : m_instruments) {
      if (slot->description.enabled) headers.push_back(slot->description.header);
      slot->found = false;
    }
  }
  for (const std::string& header : headers) DisableAcquisition(header);
  Lock lock(m_stateLock);
  // m_bClosing is cleared here, so a later Disconnect can run again.
  m_bClosing = false;
  m_bPortOpen = false;
  m_bResourceSynchronized = false;
  m_bWaitingReported = false;
  m_bSearchPassDone = false;
  // Waiting is set so the first bytes after a reconnect announce reading again.
  m_bWaiting = true;
  m_nCurrentInstrument = -1;
  if (m_pLink && m_pLink->device) {
    m_pLink->device->Close();
    m_pLink->device.reset();
  }
}

}  // namespace telemetry
