// The control's operations on communications resources.
#include <algorithm>

#include "core/telemetry/TelemControl.h"
#include "core/telemetry/TelemetryCodes.h"
#include "platform/sys/Format.h"

namespace telemetry {

namespace {

// Reading the count and taking it fail alike.
constexpr char kDiscardedCountFailure[] = "Unable to retrieve the number of bytes discarded.\r\n";

}  // namespace

// The caller holds the resource lock. A negative or out-of-range index reports kCtlResourceInvalid
// and yields null, so callers only return that code.
CTelemComm* CTelemControl::ResourceOrReport(int index, const char* failure) {
  CTelemComm* resource = ResourceAt(index);
  if (resource == nullptr) ReportMessage(failure, kCtlResourceInvalid);
  return resource;
}

// This drains the resource's lines into the control's own text until TakeMessage leaves an empty
// line. Flagged lines are also collected, so QueueOwnMessage queues the text and its failures
// together.
void CTelemControl::MoveResourceMessages(CTelemComm& resource) {
  std::string text;
  std::vector<std::string> failures;
  for (std::string line;;) {
    bool failure = false;
    resource.TakeMessage(line, failure);
    if (line.empty()) break;
    if (failure) failures.push_back(line);
    text += line;
  }
  QueueOwnMessage(text, failures);
}

// Callers hold the control lock, which every add and removal takes, so no other add can come
// between a caller's duplicate-name check and the append here.
std::uint32_t CTelemControl::AddResource(std::unique_ptr<CTelemComm> resource, const std::string& name,
                                         std::uint32_t init_code) {
  // A failed init discards the resource and its id; the id counter only grows, so ids are not
  // reused.
  if (init_code != 0) {
    // The resource goes, and its messages with it unless moved here.
    MoveResourceMessages(*resource);
    return init_code;
  }
  // Names, resources and count grow together, so name i and resource i stay the same entry.
  Lock lock(m_resourceLock);
  m_resourceNames.push_back(name);
  m_resources.push_back(std::move(resource));
  ++m_nResourceCount;
  return 0;
}

std::uint32_t CTelemControl::AddSerialResource(const SerialSettings& settings) {
  Lock control(m_controlLock);
  // The port name is the key, so a second resource on the same port is refused before anything is
  // created.
  if (FindResource(settings.port_name) >= 0) {
    ReportMessage(sys::Format("Unable to add communications resource: %s.\r\n", settings.port_name.c_str()),
                  kCtlResourceDefined);
    return kCtlResourceDefined;
  }
  auto resource = std::make_unique<CTelemComm>(this, m_nNextResourceId++);
  const std::uint32_t code = resource->InitSerial(settings);
  return AddResource(std::move(resource), settings.port_name, code);
}

std::uint32_t CTelemControl::AddFileResource(const FileSettings& settings) {
  Lock control(m_controlLock);
  // With no file, the name is empty and the duplicate check below is skipped.
  const std::string name = settings.file != nullptr ? settings.file->GetFilePath() : std::string();
  if (!name.empty() && FindResource(name) >= 0) {
    ReportMessage(sys::Format("Unable to add communications resource: %s.\r\n", name.c_str()), kCtlResourceDefined);
    return kCtlResourceDefined;
  }
  auto resource = std::make_unique<CTelemComm>(this, m_nNextResourceId++);
  const std::uint32_t code = resource->InitFile(settings);
  return AddResource(std::move(resource), name, code);
}

std::uint32_t CTelemControl::RemoveResource(const std::string& name) {
  Lock control(m_controlLock);
  Lock instruments(m_instrumentLock);
  // Only one removed resource is held at a time; while one is held, removals return
  // kCtlRemovalPending without a report.
  if (m_pRemovedResource) return kCtlRemovalPending;
  Lock resources(m_resourceLock);
  const int index = FindResource(name);
  if (index < 0) {
    ReportMessage(sys::Format("Unable to remove communications resource: %s.\r\n", name.c_str()),
                  kCtlResourceNotFound);
    return kCtlResourceNotFound;
  }
  // The resource is moved out rather than destroyed. It is then disconnected, and its abort code
  // is taken and dropped before the entries are erased.
  m_pRemovedResource = std::move(m_resources[static_cast<std::size_t>(index)]);
  m_pRemovedResource->Disconnect();
  m_pRemovedResource->TakeAbortCode();
  m_resources.erase(m_resources.begin() + index);
  m_resourceNames.erase(m_resourceNames.begin() + index);
  --m_nResourceCount;
  // The renumbering mirrors the erase: removing resource 1 turns entries 0, 1, 2 into 0, -1, 1. An
  // instrument on the removed resource becomes detached without DetachInstrument being called.
  for (int& entry : m_resourceOfInstrument) {
    if (entry == index) entry = -1;
    else if (entry > index) --entry;
  }
  ReportMessage(sys::Format("Removing communications resource: %s.\r\n", name.c_str()), 0);
  return 0;
}

std::uint32_t CTelemControl::ModifyResource(const std::string& name, const SerialSettings& settings) {
  Lock resources(m_resourceLock);
  const int index = FindResource(name);
  if (index < 0) {
    ReportMessage(sys::Format("Unable to modify communications resource: %s.\r\n", name.c_str()),
                  kCtlResourceNotFound);
    return kCtlResourceNotFound;
  }
  // The existing resource is reinitialised in place, and its entry keeps the name passed here.
  return ResourceAt(index)->InitSerial(settings);
}

bool CTelemControl::ResourceExists(int index) {
  Lock resources(m_resourceLock);
  CTelemComm* resource = ResourceOrReport(index, "Unable to check existance of communications resource.\r\n");
  if (resource == nullptr) return false;
  // An invalid index reports and returns false, the same answer as a missing port.
  return resource->PortExists();
}

std::uint32_t CTelemControl::ConnectResource(int index) {
  Lock resources(m_resourceLock);
  CTelemComm* resource = ResourceOrReport(index, "Unable to connect communications resource.\r\n");
  if (resource == nullptr) return kCtlResourceInvalid;
  return resource->Connect();
}

std::uint32_t CTelemControl::DisconnectResource(int index) {
  Lock resources(m_resourceLock);
  CTelemComm* resource = ResourceOrReport(index, "Unable to disconnect communications resource.\r\n");
  if (resource == nullptr) return kCtlResourceInvalid;
  return resource->Disconnect();
}

std::uint32_t CTelemControl::GetBytesDiscarded(std::uint32_t& count, int index) {
  Lock resources(m_resourceLock);
  // Zeroed first, so a failed call leaves count at 0.
  count = 0;
  CTelemComm* resource = ResourceOrReport(index, kDiscardedCountFailure);
  if (resource == nullptr) return kCtlResourceInvalid;
  count = resource->GetBytesDiscarded();
  return 0;
}

std::uint32_t CTelemControl::ResetBytesDiscarded(int index) {
  Lock resources(m_resourceLock);
  CTelemComm* resource = ResourceOrReport(index, "Unable to reset the number of bytes discarded.\r\n");
  if (resource == nullptr) return kCtlResourceInvalid;
  resource->ResetBytesDiscarded();
  return 0;
}

// The path TakeBytesDiscarded takes off the processing thread, or for a resource other than the
// one being delivered.
std::uint32_t CTelemControl::TakeBytesDiscardedOfResource(std::uint32_t& count, int index) {
  Lock resources(m_resourceLock);
  count = 0;
  CTelemComm* resource = ResourceOrReport(index, kDiscardedCountFailure);
  if (resource == nullptr) return kCtlResourceInvalid;
  count = resource->TakeBytesDiscarded();
  return 0;
}

std::uint32_t CTelemControl::GetSerialInfo(SerialSettings& out, int index) {
  Lock resources(m_resourceLock);
  const char* failure = "Unable to retrieve telemetry communications information.\r\n";
  CTelemComm* resource = ResourceAt(index);
  // One report covers two failures: a missing resource gives kCtlResourceInvalid, and an existing
  // one that is not serial gives kCtlNotSerial.
  const std::uint32_t code = resource == nullptr                ? kCtlResourceInvalid
                             : !resource->GetSerialSettings(out) ? kCtlNotSerial
                                                                 : 0;
  if (code != 0) ReportMessage(failure, code);
  return code;
}

std::uint32_t CTelemControl::GetFileInfo(FileSettings& out, int index) {
  Lock resources(m_resourceLock);
  const char* failure = "Unable to retrieve telemetry communications information.\r\n";
  CTelemComm* resource = ResourceAt(index);
  const std::uint32_t code = resource == nullptr              ? kCtlResourceInvalid
                             : !resource->GetFileSettings(out) ? kCtlNotFile
                                                               : 0;
  if (code != 0) ReportMessage(failure, code);
  return code;
}

std::uint32_t CTelemControl::GetAbortCode(std::uint32_t& code, int index) {
  Lock resources(m_resourceLock);
  code = 0;
  CTelemComm* resource = ResourceOrReport(index, "Unable to retrieve telemetry aquisition abort code.\r\n");
  if (resource == nullptr) return kCtlResourceInvalid;
  code = resource->TakeAbortCode();
  return 0;
}

bool CTelemControl::GetResourceName(std::string& out, int index) {
  Lock resources(m_resourceLock);
  CTelemComm* resource = ResourceOrReport(index, "Unable to retieve communications resource identification.\r\n");
  if (resource == nullptr) return false;
  // The name comes from the resource itself, not from m_resourceNames.
  out = resource->GetName();
  return true;
}

int CTelemControl::GetResourceCount() {
  Lock resources(m_resourceLock);
  return m_nResourceCount;
}

// Exact, case-sensitive match, where the first match wins and -1 means none. It takes the
// re-entrant lock itself, so callers already holding it may call it.
int CTelemControl::FindResource(const std::string& name) {
  Lock resources(m_resourceLock);
  const auto it = std::find(m_resourceNames.begin(), m_resourceNames.end(), name);
  return it == m_resourceNames.end() ? -1 : static_cast<int>(it - m_resourceNames.begin());
}

std::uint32_t CTelemControl::QueueFrameRequest(int index) {
  Lock resources(m_resourceLock);
  CTelemComm* resource = ResourceOrReport(index, "Unable to retrieve instrument frame from file resource.\r\n");
  if (resource == nullptr) return kCtlResourceInvalid;
  // Only a resource of kind kKindFileWithControl is asked for frames through the queue.
  if (resource->GetKind() != kKindFileWithControl) {
    ReportMessage(sys::Format("Unable to retrieve frame from telemetry resource %s.\r\n", resource->GetName().c_str()),
                  kCtlNotFile);
    return kCtlNotFile;
  }
  // The command carries the id as well as the name. Ids come from a growing counter, so no two
  // resources of this control share one.
  QueueCommand(resource->GetName(), resource->GetId(), kCommandDeliverFrame);
  return 0;
}

// Frames enter the pool only on the processing thread (RecycleFrame) and leave it only here on
// that thread, so the pool needs no lock.
std::unique_ptr<CFrameData> CTelemControl::TakeSpareFrame() {
  // A serial reader cuts its frames on its own thread: it makes new ones.
  if (!OnProcessingThread()) return nullptr;
  return m_framePool.Take();
}

}  // namespace telemetry
