// One communications resource: a log file that is already open (a file
// resource) or a serial port. It owns the bytes received from it, one frame
// description per attached instrument, the frames cut from the bytes and
// the message lines it reports for the processing thread.
#pragma once

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/telemetry/CommandSink.h"
#include "core/telemetry/FrameFactory.h"
#include "core/telemetry/FollowingRun.h"
#include "core/telemetry/FrameTimeStamp.h"
#include "core/telemetry/ReceivedBytes.h"
#include "core/telemetry/ResourceSettings.h"
#include "core/telemetry/SerialDevice.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/ScopedLock.h"
#include "platform/sys/ThreadSafety.h"
#include "platform/sys/Time.h"
#include "platform/sys/Types.h"

namespace telemetry {

class SerialLink;

// Resource kinds; only the kinds with a control queue commands.
enum ResourceKind : int {
  kKindNone = 0,
  kKindFile = 1,
  kKindFileWithControl = 2,
  kKindSerial = 3,
  kKindSerialWithControl = 4,
};

// Resource state codes (GetState).
enum ResourceState : int {
  kStateNotConnected = 0,
  kStateWaiting = 1,
  kStateReading = 2,
  kStateSynchronized = 3,
  kStateAborted = 4,
  kStateNotSerial = 5,
};

// Instrument state codes (GetInstrumentState, by header), which callers
// receive as numbers.
enum InstrumentState : int {
  kInstrumentNotEnabled = 0,  // attached, its acquisition not enabled
  kInstrumentWaiting = 1,     // enabled, no frame of it found yet
  kInstrumentFound = 2,       // enabled, and found
  kInstrumentNotAttached = 3,
  kInstrumentNotSerial = 4,
};

class CTelemComm {
 public:
  // `control` may be null (a standalone resource queues nothing); `id` is
  // the resource's identity in the commands it queues.
  explicit CTelemComm(CommandSink* control, std::uint64_t id = 0);
  ~CTelemComm();
  CTelemComm(const CTelemComm&) = delete;
  CTelemComm& operator=(const CTelemComm&) = delete;

  std::uint32_t InitFile(const FileSettings& settings);
  std::uint32_t InitSerial(const SerialSettings& settings);

  std::uint32_t AttachInstrument(const CInstrumentAttachment& record);
  std::uint32_t DetachInstrument(const std::string& header);
  std::uint32_t EnableAcquisition(const std::string& header);
  std::uint32_t DisableAcquisition(const std::string& header);

  int GetKind() const { return m_nKind; }
  ResourceState GetState() const;
  InstrumentState GetInstrumentState(const std::string& header) const;
  int GetInstrumentCount() const;
  void GetInstrumentHeader(std::string& out, int index) const;
  const std::string& GetName() const { return m_strName; }
  std::uint64_t GetId() const { return m_nId; }
  std::uint32_t GetBytesDiscarded() const;
  void ResetBytesDiscarded();
  // The count and its reset in one exchange: a byte the serial reader drops
  // between a separate read and reset would be lost from the count. Taken
  // only when there is a count; inline, as it is asked for every frame that
  // does not follow the last one without a gap.
  std::uint32_t TakeBytesDiscarded() {
    if (m_nBytesDiscarded.load(std::memory_order_relaxed) == 0) return 0;
    return m_nBytesDiscarded.exchange(0);
  }
  std::uint32_t TakeAbortCode();
  int TakeFileError();
  bool IsEndOfFile() const;
  bool IsFileOpen() const;
  bool GetFileSettings(FileSettings& out) const;
  bool GetSerialSettings(SerialSettings& out) const;
  void TakeMessage(std::string& out);
  // The same, and whether the line says what failed.
  void TakeMessage(std::string& out, bool& failure);

  // Finding where a frame begins, and cutting it.
  bool Synchronize();
  bool SearchFrames();
  // How many received bytes the resource holds, not yet cut into frames;
  // asked on the thread that searches them.
  std::size_t GetReceivedSize() const { return m_received.Size(); }
  void ProcessReceived();
  // The first frame of the list, or the one a search pass cuts. A pass over
  // a file also cuts the frames that follow that one in the bytes read, to
  // wait in the list, unless `followers_in_place`: their receiver then asks
  // for each one in place (CutFollowingFrame), which cuts it straight into
  // its record, and a frame waiting in the list would hold that cut back
  // until the list is empty again. After a resynchronisation the frames so
  // go back to the in-place cut at once.
  std::unique_ptr<CFrameData> GetNextFrame(bool followers_in_place = false);
  // The next frame of a file cut straight into `record` (a frame of this
  // resource that its receiver has read and handed back), when it follows
  // the last one directly in the bytes already read: one enabled ordinary
  // instrument, its header at the front (or behind stray bytes that the
  // header search would skip, skipped and counted as it would) and its
  // whole frame held, no frame waiting in the list. Numbered, stamped and
  // counted exactly as the search and the cut would; false changes nothing,
  // and GetNextFrame then searches, reads and reports as usual. Asked on
  // the processing thread, which alone cuts a file's frames: the frames of
  // a run counted under the list lock are then cut without it (see
  // CFollowingRun); inline, as a conversion asks for every frame.
  bool CutFollowingFrame(CFrameData& record) {
    if (!FollowingRunGoesOn()) return CutFollowingFrameAfresh(record);
    CutRunFrame(record);
    return true;
  }
  void ReadFileResource();

  // Serial ports.
  bool PortExists() const;
  std::uint32_t Connect();
  std::uint32_t Disconnect();
  void AppendBytes(const std::uint8_t* bytes, std::size_t count);

  // The port a serial resource connects through; the operating system's
  // serial port unless a test puts a scripted device in its place.
  void SetSerialDeviceFactory(SerialDeviceFactory factory) { m_deviceFactory = std::move(factory); }

 private:
  using Lock = sys::CScopedLock;

  struct InstrumentSlot;

  // How far a scan for a terminator got without finding one, while the
  // front of the received bytes has not changed: a stream that withholds
  // its terminator is then scanned once, not again on every read.
  struct ScanMark {
    std::uint64_t head_changes = ~std::uint64_t{0};
    std::string terminator;
    std::size_t scanned = 0;
  };

  // Where in the stream of received bytes a scan for a terminator found
  // none: no whole terminator lies in [clean_from, clean_to). Kept by
  // stream position, not by the front of the bytes, so that the headers
  // given up one after the other behind a frame that never ends do not
  // each scan the same bytes again: the search stays linear in the log.
  struct TerminatorMark {
    std::uint64_t prepends = ~std::uint64_t{0};
    std::string terminator;
    std::uint64_t clean_from = 0;
    std::uint64_t clean_to = 0;
  };

  // current_error is the error of the call that just failed, for the codes
  // whose reason names it. A message with a failure code says what failed.
  void ReportMessage(const std::string& text, std::uint32_t code, int current_error = errno) {
    ReportLine(text, code, code != 0, current_error);
  }
  // A failure that has no code of its own.
  void ReportFailure(const std::string& text) { ReportLine(text, 0, true, errno); }
  void ReportLine(const std::string& text, std::uint32_t code, bool failure, int current_error);
  void Queue(int type);
  bool IsFile() const { return m_nKind == kKindFile || m_nKind == kKindFileWithControl; }
  bool IsSerial() const { return m_nKind == kKindSerial || m_nKind == kKindSerialWithControl; }
  bool CanReadMore() const;
  // Whether a file can still give bytes, and whether it was read to its end.
  void ReadFileState(bool& can_read, bool& at_end) const;
  int FindSlot(const std::string& header) const BRIVEN_REQUIRES(m_listLock);
  // Under the list lock: the description being cut, or null.
  InstrumentSlot* CurrentSlot() const BRIVEN_REQUIRES(m_listLock);
  std::uint32_t SetAcquisition(const std::string& header, bool enable);

  // Searches; each returns the bytes it discarded.
  std::uint32_t SearchHeaders(const std::vector<std::string>& candidates, bool global);
  std::uint32_t SearchLine(const std::string& header, const std::string& terminator);
  std::uint32_t SearchBsiSync(const std::uint8_t* sync_bytes);
  std::uint32_t SearchHs2Sync();
  std::uint32_t DiscardAll();
  bool RunSearch(bool global, std::uint32_t& discarded);

  // Frame cutting.
  bool CutFixedFrame(std::size_t& length, std::size_t frame_size);
  enum class TerminatedCut { kCut, kWaiting, kGivenUp };
  // kGivenUp: no terminator within the largest frame an instrument may
  // have after its header, so the header was no frame's beginning.
  TerminatedCut CutTerminatedFrame(std::size_t& length, const std::string& terminator, std::size_t header_size);
  void GiveUpFrame(const InstrumentSlot* slot, std::size_t header_size);
  std::size_t ScannedBefore(const ScanMark& mark, const std::string& terminator) const;
  void MarkScanned(ScanMark& mark, const std::string& terminator, std::size_t scanned);
  // How many bytes from the front are known to hold no whole terminator.
  std::size_t CleanBefore(const std::string& terminator) const;
  void MarkClean(const std::string& terminator, std::size_t scanned);
  bool BuildBsiFrame(const InstrumentSlot* expected);
  bool BuildHs2Frame(const InstrumentSlot* expected);
  // contiguous: cut in the same pass as the frame before it.
  void StoreFrame(InstrumentSlot& slot, const std::uint8_t* bytes, std::size_t length,
                  bool drop_notifies, bool& notify, bool contiguous = false) BRIVEN_REQUIRES(m_listLock);
  // Under both locks, after the search of a request cut a frame.
  void CutContiguousFrames() BRIVEN_REQUIRES(m_listLock, m_stateLock);
  // Under the list lock: the one enabled instrument whose frames can follow
  // each other without a search, or null.
  InstrumentSlot* SoleOrdinarySlot() const BRIVEN_REQUIRES(m_listLock);
  // SoleOrdinarySlot, found again only after the attached instruments or
  // their acquisition changed: a conversion asks for it with every frame.
  InstrumentSlot* FollowingSlot() BRIVEN_REQUIRES(m_listLock);
  // Whether a fixed frame of `d` stands whole at the front of the bytes
  // held: its size held (never less than its header's), then one compare
  // of the header where it must stand. Inline, as it is asked for every
  // frame a search pass cuts ahead.
  std::size_t HeldFixedFrameLength(const FrameDescription& d) const {
    const bool held = m_received.Size() >= d.frame_size && CFollowingRun::StartsWithHeader(m_received.Data(), d);
    return held ? d.frame_size : 0;
  }
  // Whether the run counted by StartFollowingRun still holds the next
  // frame: the run's own tests (its count, the front of the bytes, the
  // instruments), and nothing here holds the frame back (as
  // CutFirstFrameOfNewRun tests under the list lock). Runs are counted for
  // files alone, whose bytes, frame list and read state only the
  // processing thread changes, the thread that asks; the other fields read
  // are atomic. So this needs no lock, and a serial resource never gets
  // past the first test. (Out of the thread-safety check for that reason.)
  bool FollowingRunGoesOn() const BRIVEN_NO_THREAD_SAFETY_ANALYSIS {
    return m_run.GoesOn(m_received, m_nInstrumentChanges) && NothingHoldsRunBack();
  }
  // The same tests but the count.
  bool FollowingRunStillHolds() const BRIVEN_NO_THREAD_SAFETY_ANALYSIS {
    return m_run.Undisturbed(m_received, m_nInstrumentChanges) && NothingHoldsRunBack();
  }
  // No frame waiting in the list, no failed read, no header found whose
  // frame the search has yet to cut. (Read without the list lock for the
  // reason FollowingRunGoesOn gives.)
  bool NothingHoldsRunBack() const BRIVEN_NO_THREAD_SAFETY_ANALYSIS {
    return m_frames.empty() && m_nFileErrorCause == 0 && !m_bReadFailed && m_nCurrentInstrument == -1;
  }
  // CutFollowingFrame once the run's count is spent: the run goes on behind
  // stray bytes when it can, else a new one is counted.
  bool CutFollowingFrameAfresh(CFrameData& record);
  // Under the list lock: the state tests, a new run counted, and its first
  // frame cut.
  bool CutFirstFrameOfNewRun(CFrameData& record);
  // A run of fixed frames goes on behind the stray bytes its count ended
  // at, with the run's copy of its instrument's description, without the
  // list lock: the tests of FollowingRunStillHolds say the instruments have
  // not changed since the run was counted. (Out of the thread-safety check
  // for the reason FollowingRunGoesOn is.) False changes nothing.
  bool ResumeFollowingRun(CFrameData& record) BRIVEN_NO_THREAD_SAFETY_ANALYSIS;
  // Under the list lock: counts the frames that follow each other at the
  // front of the bytes held, for the one instrument whose frames can, after
  // the stray bytes in front of the first (skipped and counted); false when
  // none does.
  bool StartFollowingRun() BRIVEN_REQUIRES(m_listLock);
  // Under the list lock, on the processing thread, before anything but the
  // run numbers a frame: the run's frame number goes back to its
  // instrument, and the run is dropped.
  void SettleFollowingRun() BRIVEN_REQUIRES(m_listLock);
  // The run's next frame into the record, stamped with the time of the read
  // that brought its bytes.
  CFrameInfo& CutRunFrame(CFrameData& record) {
    CFrameInfo& info = m_run.Cut(record, m_received, m_readStamp);
    m_bFramesReady = true;
    return info;
  }

  // Serial port internals.
  std::uint32_t SetPortState();
  void ResetPort();
  bool StartReader();
  void JoinReader();
  void ReaderThread();
  bool ReaderTurn(std::vector<std::uint8_t>& buffer, int& idle_count);
  void DeclareIdle();
  std::uint32_t CheckCommStatus(sys::DWORD line_errors);
  void AbortReader(std::uint32_t code, int os_error);

  // The connection and read state, guarded by m_stateLock: changed by the
  // serial reader, the processing thread (which reads a file) and the
  // user-interface thread (connect, disconnect), and read by all three.
  mutable sys::CCriticalSection m_stateLock;
  bool m_bPortOpen BRIVEN_GUARDED_BY(m_stateLock) = false;
  bool m_bWaiting BRIVEN_GUARDED_BY(m_stateLock) = true;
  bool m_bClosing BRIVEN_GUARDED_BY(m_stateLock) = false;
  bool m_bEndOfFile BRIVEN_GUARDED_BY(m_stateLock) = false;
  bool m_bResourceSynchronized BRIVEN_GUARDED_BY(m_stateLock) = false;
  bool m_bWaitingReported BRIVEN_GUARDED_BY(m_stateLock) = false;
  std::uint32_t m_nAbortCode BRIVEN_GUARDED_BY(m_stateLock) = 0;

  // The attached instruments and the frames cut, guarded by m_listLock:
  // the user-interface thread attaches and enables instruments, the thread
  // that cuts the frames (the serial reader, or the processing thread for
  // a file) fills the list, the processing thread takes from it. Taken
  // before m_stateLock.
  mutable sys::CCriticalSection m_listLock BRIVEN_ACQUIRED_BEFORE(m_stateLock);
  bool m_bExclusiveAttached BRIVEN_GUARDED_BY(m_listLock) = false;
  int m_nInstrumentCount BRIVEN_GUARDED_BY(m_listLock) = 0;
  std::deque<std::unique_ptr<CFrameData>> m_frames BRIVEN_GUARDED_BY(m_listLock);
  std::vector<std::unique_ptr<InstrumentSlot>> m_instruments BRIVEN_GUARDED_BY(m_listLock);
  std::vector<std::unique_ptr<InstrumentSlot>> m_detachedSlots BRIVEN_GUARDED_BY(m_listLock);
  // Counts the changes to m_instruments and their acquisition, under the
  // list lock (read without it by a run of following frames), and the count
  // at which m_pFollowingSlot was found.
  std::atomic<std::uint64_t> m_nInstrumentChanges{0};
  std::uint64_t m_nFollowingSlotChanges BRIVEN_GUARDED_BY(m_listLock) = ~std::uint64_t{0};
  InstrumentSlot* m_pFollowingSlot BRIVEN_GUARDED_BY(m_listLock) = nullptr;
  // The instrument whose frames m_run numbers in its own count, until that
  // count is written back (SettleFollowingRun); none once it was, or once
  // the instrument was detached, whose number then goes with it.
  InstrumentSlot* m_pRunSlot BRIVEN_GUARDED_BY(m_listLock) = nullptr;

  // The message lines kept while no control takes them, guarded by
  // m_messageLock (taken last): reported from any thread.
  mutable sys::CCriticalSection m_messageLock;
  struct KeptMessage {
    std::string line;
    bool failure = false;  // the line says what failed
  };
  std::deque<KeptMessage> m_messages BRIVEN_GUARDED_BY(m_messageLock);

  // The rest needs no lock, each group for the reason given with it.

  // Atomic; each says who writes it.
  std::atomic<bool> m_bConnecting{false};  // by the connecting thread; read by the reader while it starts
  // A failed read stops the file for good. The failure and its cause are
  // set under the state lock but read without it as each frame goes out.
  std::atomic<bool> m_bReadFailed{false};
  std::atomic<int> m_nFileErrorCause{0};
  std::atomic<int> m_dwLastError{0};  // written by the reader, read for reason texts
  // Added to under the list lock, or without it by a file's run going on
  // behind stray bytes (on the one thread that cuts a file's frames);
  // taken without it.
  std::atomic<std::uint32_t> m_nBytesDiscarded{0};
  // Read by the searches without the list lock, changed by enabling and
  // detaching under it.
  std::atomic<int> m_nCurrentInstrument{-1};

  // Set up before the resource is shared (a serial one again only while
  // disconnected, with no reader running) and only read after.
  std::int64_t m_nFileLength = 0;
  std::uint32_t m_nSearchWindow = 1024;
  std::uint32_t m_nBsiFrameLength = 0;
  int m_nIdleLimit = 15;
  int m_nMaxDepth = 200;
  std::string m_strSyncString;
  std::string m_strName;
  CommandSink* m_pControl;
  std::uint64_t m_nId;
  sys::CFile* m_pFile = nullptr;
  SerialSettings m_serialSettings;
  FileSettings m_fileSettings;
  int m_nKind = kKindNone;
  std::uint32_t m_nReadSize = 2048;
  SerialDeviceFactory m_deviceFactory;
  // Made on connecting and dropped on disconnecting, by the user-interface
  // thread while no reader runs; the reader uses it between.
  std::unique_ptr<SerialLink> m_pLink;

  // Touched only by the thread that cuts the frames: the serial reader, or
  // the processing thread for a file. The bytes received and the scans of
  // them, the frame buffer of the built kinds, the clocks that stamp the
  // frames, the pass's flags, and the file's run of frames.
  ReceivedBytes m_received;
  bool m_bFramesReady = false;
  bool m_bSearchPassDone = false;
  std::vector<std::uint8_t> m_frameBuffer;
  TerminatorMark m_frameScan;  // the terminator of the frame being cut
  ScanMark m_lineScan;   // the line search (its scanned bytes are also clean)
  FrameTimeStamp m_frameClock;  // stamps the frames as they are cut
  // A file's frames carry the time of the read that brought their bytes:
  // one clock read per chunk, not one per frame.
  sys::TimeStamp m_readStamp;
  std::vector<std::string> m_searchCandidates;  // the headers one search looks for
  CFollowingRun m_run;

  // Touched only by the serial reader: its line error counts, reset before
  // it starts.
  int m_nFramingErrors = 0;
  int m_nBreakErrors = 0;
};

}  // namespace telemetry
