// The registry of one telemetry document's communications resources and
// loaded instruments, and the owner of the processing thread that delivers
// every result to the document's callbacks in queue order.
//
// Lock order, outermost first: control, instruments, resources, then a
// resource's own locks, then the command queue. The processing thread holds
// the control lock for a whole pass; callbacks run under it and may call
// the control again (the locks are re-entrant).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/instrument/Instrument.h"
#include "core/telemetry/CommandSink.h"
#include "core/telemetry/FramePool.h"
#include "core/telemetry/ProcessCommand.h"
#include "core/telemetry/ResourceSettings.h"
#include "core/telemetry/TelemComm.h"
#include "core/telemetry/TelemetryCallbacks.h"
#include "platform/sys/CriticalSection.h"
#include "platform/sys/Event.h"
#include "platform/sys/ScopedLock.h"
#include "platform/sys/Thread.h"
#include "platform/sys/ThreadSafety.h"

namespace telemetry {

class CTelemControl : public CommandSink {
 public:
  // Starts the processing thread and waits until it runs.
  explicit CTelemControl(TelemetryCallbacks* document);
  ~CTelemControl() override;
  CTelemControl(const CTelemControl&) = delete;
  CTelemControl& operator=(const CTelemControl&) = delete;

  void QueueCommand(const std::string& resource_name, std::uint64_t resource_id, int type) override;
  // A message with a failure code says what failed; `failure` says so of a
  // message without one.
  void ReportMessage(const std::string& text, std::uint32_t code) { ReportMessage(text, code, code != 0); }
  void ReportMessage(const std::string& text, std::uint32_t code, bool failure);
  void Shutdown();

  // Resources.
  std::uint32_t AddSerialResource(const SerialSettings& settings);
  std::uint32_t AddFileResource(const FileSettings& settings);
  std::uint32_t RemoveResource(const std::string& name);
  std::uint32_t ModifyResource(const std::string& name, const SerialSettings& settings);
  bool ResourceExists(int index);
  std::uint32_t ConnectResource(int index);
  std::uint32_t DisconnectResource(int index);
  std::uint32_t GetBytesDiscarded(std::uint32_t& count, int index);
  std::uint32_t ResetBytesDiscarded(int index);
  // GetBytesDiscarded and ResetBytesDiscarded in one step, with nothing
  // counted between them lost. The receiver of a frame asks for every
  // frame that does not follow the last one without a gap (one in ten of a
  // log with stray bytes): inside its callback the resource is the one
  // being delivered, taken without the resource lock or its look-up.
  std::uint32_t TakeBytesDiscarded(std::uint32_t& count, int index) {
    if (!InDeliveryOf(index)) return TakeBytesDiscardedOfResource(count, index);
    count = m_pDeliveringResource->TakeBytesDiscarded();
    return 0;
  }
  std::uint32_t GetSerialInfo(SerialSettings& out, int index);
  std::uint32_t GetFileInfo(FileSettings& out, int index);
  std::uint32_t GetAbortCode(std::uint32_t& code, int index);
  bool GetResourceName(std::string& out, int index);
  int GetResourceCount();
  int FindResource(const std::string& name);
  // Asked for by the callback of a frame of the same resource, the request
  // is answered by that delivery, without the queue; inline, as it is asked
  // for every frame of a conversion.
  std::uint32_t RetrieveFrame(int index) { return TakeRequestInPlace(index) ? 0 : QueueFrameRequest(index); }
  // Inside the callback of a lent frame, which wants the next frame of the
  // resource at index: when RetrieveFrame would answer in place and that
  // frame follows in the bytes already read, it is cut into the same
  // record, the request answered by it (the caller handles it as if lent
  // anew). False changes nothing: the caller then asks with RetrieveFrame,
  // which searches, reads, queues or refuses as usual.
  bool CutNextLentFrame(int index, CFrameData& frame) {
    if (!DeliveringFrameOf(index) || m_bStopRequested || m_nQueuedCommands != 0) return false;
    return m_pDeliveringResource->CutFollowingFrame(frame);
  }
  // Hands a delivered frame, read and no longer needed, back for a later
  // frame to be cut into. Only the processing thread, where the frames are
  // delivered, keeps it; elsewhere it is freed.
  void RecycleFrame(std::unique_ptr<CFrameData> frame) {
    if (OnProcessingThread()) m_framePool.Give(std::move(frame));
  }
  std::unique_ptr<CFrameData> TakeSpareFrame() override;
  bool TakeResourceMessage(std::string& line, bool failure) override;

  // Instruments.
  // `stop_requested` (may be empty) can end the loading of the definition.
  std::uint32_t AddInstrument(const std::string& path, const std::function<bool()>& stop_requested = {});
  // Why the last AddInstrument could not load its file, in one sentence
  // ("The file is empty."); empty when it loaded.
  std::string GetLoadFailureReason();
  std::uint32_t RemoveInstrument(const std::string& header);
  std::uint32_t AttachInstrument(const std::string& header, const std::string& resource, bool special);
  std::uint32_t DetachInstrument(const std::string& header);
  std::uint32_t StartAcquisition(int index);
  std::uint32_t StopAcquisition(int index);
  std::uint32_t GetInstrumentFileType(std::string& out, int index);
  std::uint32_t GetInstrumentFileName(std::string& out, int index);
  std::uint32_t GetInstrumentSerialNumber(std::string& out, int index);
  bool GetInstrumentResource(std::string& out, int index);
  bool GetInstrumentHeader(std::string& out, int index);
  int GetInstrumentCount();
  int FindInstrument(const std::string& header);
  int FindSensor(int index, const char* type, int after);
  CSensor* GetSensor(int index, int sensor);
  int GetInstrumentLinesRead(int index);
  int GetInstrumentFrameSize(int index);
  int GetInstrumentSensorCount(int index);

  bool IsThreadRunning() const { return m_bThreadRunning; }

 private:
  using Lock = sys::CScopedLock;

  // The processing thread.
  bool StartThread();
  void StopThread();
  sys::DWORD ThreadBody();
  // Whether the caller runs on this control's processing thread: asked
  // several times for every frame, so answered from a thread-local mark
  // its thread sets, without asking for the thread's identity.
  bool OnProcessingThread() const { return s_pProcessingControl == this; }
  bool ProcessCommands();
  void Dispatch(const CProcessCommand& command) BRIVEN_REQUIRES(m_controlLock);
  void DeliverFrame(const CProcessCommand& command) BRIVEN_REQUIRES(m_controlLock);
  // The frame that answers a request taken in place: cut straight into the
  // record lent (or one handed back) when it can be, else as a queued
  // request gets it.
  std::unique_ptr<CFrameData> NextFrameInPlace(CTelemComm& resource, std::unique_ptr<CFrameData> record);
  // True when a frame request for the resource at index is answered by the
  // delivery in progress instead of a queued command (or refused like one
  // after the stop); only on the processing thread.
  bool TakeRequestInPlace(int index) {
    if (!DeliveringFrameOf(index)) return false;
    // Both are set under the queue lock; read here without it. A command
    // queued just after the look waits for the next frame, as it would had
    // it come just after the lock.
    if (m_bStopRequested) return true;  // refused, as QueueCommand refuses it
    if (m_nQueuedCommands != 0) return false;  // it waits behind those
    m_bRequestInPlace = true;
    return true;
  }
  // Whether this is the processing thread, delivering a frame of the
  // resource at index whose callback has not asked for the next one yet.
  // The resource list changes only under the control lock, which that
  // thread holds for its whole pass: it is read here without the resource
  // lock (out of the thread-safety check for that read alone).
  bool DeliveringFrameOf(int index) {
    return OnProcessingThread() && m_pDeliveringResource != nullptr && !m_bRequestInPlace &&
           ResourceAtInPass(index) == m_pDeliveringResource;
  }
  // The same, whether or not the callback asked for the next frame.
  bool InDeliveryOf(int index) {
    return OnProcessingThread() && m_pDeliveringResource != nullptr &&
           ResourceAtInPass(index) == m_pDeliveringResource;
  }
  // TakeBytesDiscarded of the resource at index looked up under the
  // resource lock, reported when there is none.
  std::uint32_t TakeBytesDiscardedOfResource(std::uint32_t& count, int index);
  CTelemComm* ResourceAtInPass(int index) BRIVEN_NO_THREAD_SAFETY_ANALYSIS { return ResourceAt(index); }
  // A frame request that goes through the queue, checked and reported.
  std::uint32_t QueueFrameRequest(int index);
  CTelemComm* FindCommandResource(const CProcessCommand& command) BRIVEN_REQUIRES(m_controlLock);
  void DeliverState(CTelemComm& resource);
  void DeliverMessages(CTelemComm* resource);

  // Helpers under the caller's locks.
  CTelemComm* ResourceAt(int index) BRIVEN_REQUIRES(m_resourceLock) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_resources.size()) return nullptr;
    return m_resources[static_cast<std::size_t>(index)].get();
  }
  // The resource at index, or null once failure has been reported with the
  // invalid-resource code.
  CTelemComm* ResourceOrReport(int index, const char* failure) BRIVEN_REQUIRES(m_resourceLock);
  CInstrument* InstrumentAt(int index) BRIVEN_REQUIRES(m_instrumentLock);
  // Starts or stops an attached instrument's acquisition on its resource.
  std::uint32_t SetAcquisition(int index, bool enable, const char* failure);
  // Under the control's lock, which keeps a pass from seeing the resource
  // before it is whole (ResourceAtInPass).
  std::uint32_t AddResource(std::unique_ptr<CTelemComm> resource, const std::string& name,
                            std::uint32_t init_code) BRIVEN_REQUIRES(m_controlLock);
  std::uint32_t DetachAt(std::size_t instrument) BRIVEN_REQUIRES(m_instrumentLock, m_resourceLock);
  void MoveResourceMessages(CTelemComm& resource);
  // Appends to the control's own text, and notes which lines of it say what
  // failed, in one step: a delivery takes both or neither.
  void QueueOwnMessage(const std::string& text, const std::vector<std::string>& failures);
  CInstrumentAttachment BuildAttachment(CInstrument& instrument, bool special);
  std::uint32_t InstrumentQuery(int index, const char* failure, std::string& out,
                                const std::string& (CInstrument::*get)() const);

  // Set up by the constructor and read by every thread: no lock.
  TelemetryCallbacks* m_pDocument;
  sys::Thread m_thread;
  sys::CEvent m_queueEvent;
  sys::CEvent m_stopEvent;
  sys::CEvent m_threadEnded;
  sys::CEvent m_threadStarted;
  // The owner's, which starts, shuts down and stops the thread.
  bool m_bActive = true;
  bool m_bThreadStopped = true;
  std::atomic<bool> m_bThreadRunning{false};

  // The control lock, outermost: the processing thread holds it for a whole
  // pass; the user-interface thread takes it to add or remove a resource,
  // so that a resource leaves only between two passes.
  sys::CCriticalSection m_controlLock;
  std::unique_ptr<CTelemComm> m_pRemovedResource BRIVEN_GUARDED_BY(m_controlLock);
  // Removed resources a shutdown on the processing thread could not wait
  // for: the pass in progress may still be delivering to them, so they go
  // when it ends.
  std::vector<std::unique_ptr<CTelemComm>> m_retiredResources BRIVEN_GUARDED_BY(m_controlLock);
  std::uint64_t m_nNextResourceId BRIVEN_GUARDED_BY(m_controlLock) = 1;

  // The instruments, loaded and attached by the user-interface thread and
  // looked up by the callbacks on the processing thread.
  sys::CCriticalSection m_instrumentLock BRIVEN_ACQUIRED_AFTER(m_controlLock);
  std::vector<std::unique_ptr<CInstrument>> m_instruments BRIVEN_GUARDED_BY(m_instrumentLock);
  std::vector<std::string> m_instrumentHeaders BRIVEN_GUARDED_BY(m_instrumentLock);
  // The resource each instrument is attached to (-1: none), by index.
  std::vector<int> m_resourceOfInstrument BRIVEN_GUARDED_BY(m_instrumentLock);
  int m_nInstrumentCount BRIVEN_GUARDED_BY(m_instrumentLock) = 0;
  std::string m_strLoadFailureReason BRIVEN_GUARDED_BY(m_instrumentLock);

  // The resource list, changed by the user-interface thread (under the
  // control lock as well) and read by both threads. The processing thread,
  // holding the control lock for its pass, may also read it without this
  // lock: see DeliveringFrameOf.
  sys::CCriticalSection m_resourceLock BRIVEN_ACQUIRED_AFTER(m_instrumentLock);
  std::vector<std::unique_ptr<CTelemComm>> m_resources BRIVEN_GUARDED_BY(m_resourceLock);
  std::vector<std::string> m_resourceNames BRIVEN_GUARDED_BY(m_resourceLock);
  int m_nResourceCount BRIVEN_GUARDED_BY(m_resourceLock) = 0;

  // The command queue and the log text waiting for the processing thread,
  // innermost: every thread queues (the callbacks and a serial reader
  // included), the processing thread takes.
  sys::CCriticalSection m_queueLock BRIVEN_ACQUIRED_AFTER(m_resourceLock);
  std::deque<CProcessCommand> m_commands BRIVEN_GUARDED_BY(m_queueLock);
  // Name strings of delivered commands, kept for the next ones: a
  // conversion queues a request per frame, and a path copied into a kept
  // string costs no allocation.
  std::vector<std::string> m_spareNames BRIVEN_GUARDED_BY(m_queueLock);
  // The log text, oldest first: a resource's line per entry, the control's
  // own lines reported one after another gathered into one entry.
  std::deque<std::string> m_pendingMessages BRIVEN_GUARDED_BY(m_queueLock);
  bool m_bLastPendingIsOwn BRIVEN_GUARDED_BY(m_queueLock) = false;
  // The messages among them that say what failed, oldest first, each as it
  // stands in that text.
  std::deque<std::string> m_pendingFailures BRIVEN_GUARDED_BY(m_queueLock);
  // Set under the queue lock, for a look without it: the size of
  // m_commands, and the stop after which nothing more is queued.
  std::atomic<std::size_t> m_nQueuedCommands{0};
  std::atomic<bool> m_bStopRequested{false};

  // Only the processing thread touches these. The control whose processing
  // thread the current thread is, if any.
  static inline constinit thread_local const CTelemControl* s_pProcessingControl = nullptr;
  // The resource whose frame the processing thread is delivering (null:
  // none), and whether the callback asked for the next frame of the same
  // resource while nothing else was waiting.
  CTelemComm* m_pDeliveringResource = nullptr;
  bool m_bRequestInPlace = false;
  // Frames handed back.
  FramePool m_framePool;
};

}  // namespace telemetry
