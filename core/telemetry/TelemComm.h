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
  // a run counted under the list lock, and of fixed frames those behind the
  // stray bytes it meets, are then cut without it (see FollowingRun);
  // inline, as a conversion asks for every frame.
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
  // whose reason names it.
  void ReportMessage(const std::string& text, std::uint32_t code, int current_error = errno);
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
  // The lengths of that instrument's terminated frames standing whole one
  // after the other at the front of the bytes held, at most `most` of
  // them, into `lengths`; returns their count.
  std::size_t HeldTerminatedFrames(const FrameDescription& d, std::uint32_t* lengths, std::size_t most) const;
  // The length of a terminated frame standing whole at `bytes` (`size`
  // held from there), or 0.
  static std::size_t TerminatedFrameLength(const std::uint8_t* bytes, std::size_t size, const FrameDescription& d);
  // The same for fixed frames, inline as it is asked for every frame: one
  // is whole once its size is held (never less than its header's), then
  // one compare of the header where it must stand.
  std::size_t HeldFixedFrameLength(const FrameDescription& d) const {
    const bool held = m_received.Size() >= d.frame_size && StartsWithHeader(m_received.Data(), d);
    return held ? d.frame_size : 0;
  }
  // Whether the frame at `bytes` (at least its header's length held) begins
  // with the header. Most headers are a few bytes: compared by two
  // overlapping loads of a fixed size, inline, instead of a library call.
  static bool StartsWithHeader(const std::uint8_t* bytes, const FrameDescription& d) {
    const std::size_t length = d.header.size();
    const char* header = d.header.data();
    if (length >= 4 && length <= 8) return SameEnds<std::uint32_t>(bytes, header, length);
    if (length > 8 && length <= 16) return SameEnds<std::uint64_t>(bytes, header, length);
    return std::memcmp(bytes, header, length) == 0;
  }
  // The first and the last sizeof(Word) of `length` bytes (no fewer than
  // that) alike: between them they cover every byte.
  template <typename Word>
  static bool SameEnds(const void* a, const void* b, std::size_t length) {
    const auto* x = static_cast<const std::uint8_t*>(a);
    const auto* y = static_cast<const std::uint8_t*>(b);
    Word x_first, y_first, x_last, y_last;
    std::memcpy(&x_first, x, sizeof(Word));
    std::memcpy(&y_first, y, sizeof(Word));
    std::memcpy(&x_last, x + length - sizeof(Word), sizeof(Word));
    std::memcpy(&y_last, y + length - sizeof(Word), sizeof(Word));
    return ((x_first ^ y_first) | (x_last ^ y_last)) == 0;
  }
  // The fixed frames standing one after the other at the front of the
  // bytes held, each whole and beginning with its header; the first
  // `known` of them are known to (their headers are not compared again).
  std::size_t HeldFixedFrames(const FrameDescription& d, std::size_t known = 0) const;
  // Whether the run counted by StartFollowingRun still holds the next
  // frame: only its own cuts may have moved the front of the bytes held,
  // the instruments must not have changed since, and nothing may hold the
  // frame back (as CutFollowingFrameAfresh tests). Runs are counted for
  // files alone, whose bytes, frame list and read state only the processing
  // thread changes; the instruments' changes are counted atomically. So
  // this needs no lock, and a serial resource never gets past the first
  // test. (Out of the thread-safety check for that reason.)
  bool FollowingRunGoesOn() const BRIVEN_NO_THREAD_SAFETY_ANALYSIS {
    return m_run.frames_left != 0 && FollowingRunStillHolds();
  }
  // The same tests but the count: nothing has moved the bytes, changed the
  // instruments or held the frames back since the run's last cut.
  bool FollowingRunStillHolds() const BRIVEN_NO_THREAD_SAFETY_ANALYSIS {
    return m_run.head_changes == m_received.HeadChanges() &&
           m_run.instrument_changes == m_nInstrumentChanges.load(std::memory_order_relaxed) &&
           m_frames.empty() && m_nFileErrorCause == 0 && !m_bReadFailed && m_nCurrentInstrument == -1;
  }
  // CutFollowingFrame once the run's count is spent: the run goes on behind
  // stray bytes when it can, else a new one is counted.
  bool CutFollowingFrameAfresh(CFrameData& record);
  // Under the list lock: the state tests, a new run counted, and its first
  // frame cut.
  bool CutFirstFrameOfNewRun(CFrameData& record);
  // A run of fixed frames whose count ended at stray bytes goes on behind
  // them, as StartFollowingRun would count it again: the stray bytes
  // skipped and counted, the frames behind them counted, the first of them
  // cut (not contiguous). Serial captures have such bytes before about one
  // frame in ten; looking up the instrument and copying its description
  // again under the lock cost more than the frames between. The run holds
  // that instrument's description already, and the tests of
  // FollowingRunStillHolds say it is still the one StartFollowingRun would
  // find: the instruments have not changed since. (Out of the thread-safety
  // check for the reason FollowingRunGoesOn is.) False changes nothing.
  bool ResumeFollowingRun(CFrameData& record) BRIVEN_NO_THREAD_SAFETY_ANALYSIS;
  // Under the list lock: counts the frames that follow each other at the
  // front of the bytes held, for the one instrument whose frames can, after
  // the stray bytes in front of the first (skipped and counted); false when
  // none does.
  bool StartFollowingRun() BRIVEN_REQUIRES(m_listLock);
  // The frames of that instrument standing whole one after the other at
  // the front of the bytes held, their lengths kept for the run.
  std::size_t CountHeldFrames(const FrameDescription& d);
  // How many stray bytes stand in front of that instrument's next header
  // in the bytes held, when the search would find it there and its frame
  // is held whole behind it; 0 when none do, or when finding or cutting
  // that frame needs the search or a read.
  std::size_t HeldFrameBehindStrayBytes(const FrameDescription& d) const;
  // The same for fixed frames: the header's first start within the search
  // window, looked for only where a whole frame is held behind it (a start
  // further on is cut short or needs a read, and so is no skip either).
  std::size_t HeldFixedFrameBehindStrayBytes(const FrameDescription& d) const;
  // The first of the `end` positions from `bytes` (`size` held) where the
  // header begins, or `end`; at least the header's length is held from each.
  static std::size_t FirstHeaderStart(const std::uint8_t* bytes, std::size_t size, std::size_t end,
                                      const FrameDescription& d);
  // The same from `from` on, by memchr.
  static std::size_t FindHeaderStart(const std::uint8_t* bytes, std::size_t from, std::size_t end,
                                     const FrameDescription& d);
  // Whether the record still holds the frame this run cut just before the
  // frame numbered `number`, as the run filled it in: the same record, that
  // frame's number and the instrument's texts. A record refilled by
  // anything else meanwhile holds another number or other texts.
  bool HoldsRunFrameBefore(const CFrameData& record, int number) const {
    const CFrameInfo& info = record.GetInfo();
    return &record == m_run.record && info.m_nFrameNumber == number - 1 && m_run.description.texts_key != 0 &&
           info.m_nTextsKey == m_run.description.texts_key;
  }
  // The run's next frame into the record: what the header search and the
  // cut would do for a header at the front (nothing discarded, nothing to
  // report, the next frame number), from the run's copy of its
  // instrument's description, which no other thread writes.
  // Returns the record's info, as filled in.
  CFrameInfo& CutRunFrame(CFrameData& record) {
    const int number = ++*m_run.frame_number;
    const std::size_t length = m_run.terminated ? m_run.lengths[m_run.next++] : m_run.length;
    CFrameInfo& info = record.Refill(m_received.Data(), length);
    if (HoldsRunFrameBefore(record, number)) {
      // Only what differs from the frame before it, which may have been
      // the first behind stray bytes.
      info.m_nFrameNumber = number;
      info.m_nErrorWord = 0;
      info.m_bContiguous = 1;
      info.m_TimeStamp = m_readStamp;
    } else {
      FrameDescription& d = m_run.description;
      d.frame_number = number;
      d.time_stamp = m_readStamp;
      FillFrameInfo(info, d);
      d.contiguous = true;  // every later frame of the run follows this one
      m_run.record = &record;
    }
    m_received.Consume(length);
    --m_run.frames_left;
    m_run.head_changes = m_received.HeadChanges();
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

  // The message lines kept while no control takes them, guarded by
  // m_messageLock (taken last): reported from any thread.
  mutable sys::CCriticalSection m_messageLock;
  std::deque<std::string> m_messages BRIVEN_GUARDED_BY(m_messageLock);

  // The rest needs no lock: set up before the resource is shared (a serial
  // one again only while disconnected, with no reader running) and only
  // read after, atomic (each says who writes it), or touched only by the
  // thread that cuts the frames (m_received and the scans, the buffers,
  // clocks and the following run) or only by the serial reader (the line
  // error counts, reset before it starts).
  std::atomic<bool> m_bConnecting{false};  // read by the reader while it starts
  bool m_bFramesReady = false;
  bool m_bSearchPassDone = false;
  // A failed read stops the file for good. The failure and its cause are
  // set under the state lock but read without it as each frame goes out.
  std::atomic<bool> m_bReadFailed{false};
  std::atomic<int> m_dwLastError{0};  // written by the reader, read for reason texts
  // Added to under the list lock, or without it by a file's run going on
  // behind stray bytes (on the one thread that cuts a file's frames);
  // taken without it.
  std::atomic<std::uint32_t> m_nBytesDiscarded{0};
  std::int64_t m_nFileLength = 0;
  std::uint32_t m_nSearchWindow = 1024;
  std::uint32_t m_nBsiFrameLength = 0;
  std::atomic<int> m_nFileErrorCause{0};
  // Read by the searches without the list lock, changed by enabling and
  // detaching under it.
  std::atomic<int> m_nCurrentInstrument{-1};
  int m_nIdleLimit = 15;
  int m_nMaxDepth = 200;
  int m_nFramingErrors = 0;
  int m_nBreakErrors = 0;
  std::string m_strSyncString;
  std::string m_strName;
  ReceivedBytes m_received;
  CommandSink* m_pControl;
  std::uint64_t m_nId;
  sys::CFile* m_pFile = nullptr;
  std::vector<std::uint8_t> m_frameBuffer;
  TerminatorMark m_frameScan;  // the terminator of the frame being cut
  ScanMark m_lineScan;   // the line search (its scanned bytes are also clean)
  FrameTimeStamp m_frameClock;  // stamps the frames as they are cut
  // A file's frames carry the time of the read that brought their bytes:
  // one clock read per chunk, not one per frame.
  sys::TimeStamp m_readStamp;
  std::vector<std::string> m_searchCandidates;  // the headers one search looks for
  // Frames of a file that follow each other whole at the front of the
  // bytes held, counted when the first of them is cut: the later ones are
  // cut without their instrument looked up, their size checked or their
  // header compared again. Terminated frames are measured, each found
  // whole, when they are counted (a few dozen at a time, as their lengths
  // are kept). The run's description is a copy made with the count, under
  // the list lock; only the frame number goes back to the instrument's
  // own, which a detached instrument keeps (m_detachedSlots) until the
  // next count. A run of fixed frames that meets stray bytes goes on behind
  // them with the same copy, counted again (ResumeFollowingRun).
  struct FollowingRun {
    FrameDescription description;
    int* frame_number = nullptr;
    const CFrameData* record = nullptr;  // the record its last frame was cut into
    std::size_t length = 0;              // each fixed frame's
    // Terminated frames: each one's length, the next frame's at `next`.
    static constexpr std::size_t kMostTerminated = 64;
    bool terminated = false;
    std::array<std::uint32_t, kMostTerminated> lengths{};
    std::size_t next = 0;
    std::size_t frames_left = 0;
    std::uint64_t head_changes = 0;
    std::uint64_t instrument_changes = 0;
  };
  FollowingRun m_run;
  SerialSettings m_serialSettings;
  FileSettings m_fileSettings;
  int m_nKind = kKindNone;
  std::uint32_t m_nReadSize = 2048;
  std::unique_ptr<SerialLink> m_pLink;
  SerialDeviceFactory m_deviceFactory;
};

}  // namespace telemetry
