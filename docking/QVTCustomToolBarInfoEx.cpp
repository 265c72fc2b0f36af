/*
 * Carries a customisable toolbar's title and ordered button list to and from three saved forms: an
 * archive, a profile section and a child node of a settings tree. The profile and tree forms hold
 * the list as one binary value built by PackButtons and read by UnpackButtons, with the button
 * count stored beside it so that savedCount can tell a list emptied on purpose from one saved
 * without a count. The archive form writes the count and each record itself.
 */
#include "docking/QVTCustomToolBarInfoEx.h"

#include <algorithm>

#include "docking/QVTPersistentTreeNode.h"
#include "platform/sys/Profile.h"

namespace docking {

IMPLEMENT_DYNCREATE(QVTCustomToolBarInfoEx, QVTControlBarInfoEx)

namespace {

// Four bytes of command id and one length byte open each packed record.
constexpr std::size_t kRecordHead = 5;

// The length byte cannot say more than 255: longer extra data is cut
// there, so the stored length always matches the bytes that follow.
std::size_t ExtraLength(const QVTBtnInfo& button) {
  return std::min(button.extra.size(), QVTCustomToolBarInfoEx::kMaxExtra);
}

// A stored count; a negative one (the key missing) is none.
std::optional<std::size_t> ReadCount(int stored) {
  if (stored < 0) return std::nullopt;
  return static_cast<std::size_t>(stored);
}

}  // namespace

std::vector<BYTE> QVTCustomToolBarInfoEx::PackButtons(const std::vector<QVTBtnInfo>& buttons) {
  std::size_t total = 0;
  // Sizing first lets one reserve cover the whole result; two buttons with 3 and 0 extra bytes
  // need 8 + 5 = 13 bytes.
  for (const QVTBtnInfo& button : buttons) total += kRecordHead + ExtraLength(button);
  std::vector<BYTE> packed;
  packed.reserve(total);
  for (const QVTBtnInfo& button : buttons) {
    // Lowest byte first: id 0x0102 packs as 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) packed.push_back(static_cast<BYTE>(button.id >> shift));
    const std::size_t length = ExtraLength(button);
    packed.push_back(static_cast<BYTE>(length));
    packed.insert(packed.end(), button.extra.begin(), button.extra.begin() + static_cast<long>(length));
  }
  return packed;
}

std::vector<QVTBtnInfo> QVTCustomToolBarInfoEx::UnpackButtons(const std::vector<BYTE>& packed) {
  std::vector<QVTBtnInfo> buttons;
  // The loop stops once fewer than five bytes remain, so a trailing partial header is ignored.
  for (std::size_t at = 0; at + kRecordHead <= packed.size();) {
    QVTBtnInfo button;
    // Reading byte 3 down to byte 0 undoes the order PackButtons wrote; 02 01 00 00 gives 0x0102.
    for (int i = 3; i >= 0; --i) button.id = button.id << 8 | packed[at + static_cast<std::size_t>(i)];
    const std::size_t length = packed[at + 4];
    at += kRecordHead;
    // Extra bytes running past the end drop this record and stop reading; the records already read
    // are kept.
    if (at + length > packed.size()) break;
    button.extra.assign(packed.begin() + static_cast<long>(at), packed.begin() + static_cast<long>(at + length));
    at += length;
    buttons.push_back(std::move(button));
  }
  return buttons;
}

void QVTCustomToolBarInfoEx::Serialize(afx::CArchive& ar, QVTDockState*) {
  if (ar.IsStoring()) {
    ar << title << static_cast<DWORD>(buttons.size());
    for (const QVTBtnInfo& button : buttons) {
      const std::size_t length = ExtraLength(button);
      ar << button.id << static_cast<BYTE>(length);
      ar.Write(button.extra.data(), length);
    }
    return;
  }
  DWORD count = 0;
  ar >> title >> count;
  // The archive always carries a count, so savedCount is set here even when it is zero.
  savedCount = count;
  for (DWORD i = 0; i < count; ++i) {
    QVTBtnInfo button;
    BYTE length = 0;
    ar >> button.id >> length;
    button.extra.resize(length);
    ar.ReadExact(button.extra.data(), length);
    buttons.push_back(std::move(button));
  }
}

BOOL QVTCustomToolBarInfoEx::SaveState(const std::string& section) {
  sys::Profile& profile = sys::AppProfile();
  // An empty title is not written, since loading defaults a missing one to empty.
  bool ok = title.empty() || profile.WriteString(section, "Title", title);
  // Each write sits left of the && so it runs even after an earlier one failed; ok ends false when
  // any did.
  ok = profile.WriteBinary(section, "Buttons", PackButtons(buttons)) && ok;
  ok = profile.WriteInt(section, kCountKey, static_cast<int>(buttons.size())) && ok;
  return ok ? TRUE : FALSE;
}

BOOL QVTCustomToolBarInfoEx::LoadState(const std::string& section, QVTDockState*) {
  sys::Profile& profile = sys::AppProfile();
  title = profile.GetString(section, "Title", "");
  std::vector<unsigned char> packed;
  buttons.clear();
  // Cleared first so a section without the binary value leaves no buttons from before.
  if (profile.GetBinary(section, "Buttons", packed)) buttons = UnpackButtons(packed);
  savedCount = ReadCount(profile.GetInt(section, kCountKey, -1));
  return TRUE;
}

BOOL QVTCustomToolBarInfoEx::LoadFromNode(QVTPersistentTreeNode* node) {
  QVTPersistentTreeNode* own = node ? node->FindChild(kNodeName) : nullptr;
  if (!own) return FALSE;
  own->GetStringValue("Title", title, "");
  std::vector<BYTE> packed;
  buttons.clear();
  // A result of 0 is taken as the value being found.
  if (own->GetBinaryValue("Buttons", packed) == 0) buttons = UnpackButtons(packed);
  int count = -1;
  own->GetIntValue(kCountKey, count, -1);
  savedCount = ReadCount(count);
  return TRUE;
}

BOOL QVTCustomToolBarInfoEx::SaveToNode(QVTPTNFactory* factory, QVTPersistentTreeNode* parent) {
  if (!parent) return FALSE;
  QVTPersistentTreeNode* own = parent->FindChild(kNodeName);
  // Reusing an existing child makes this save overwrite an earlier one's values in place.
  if (!own) own = (factory ? *factory : parent->GetFactory()).CreateNode(kNodeName, parent);
  if (!own) return FALSE;
  const std::vector<BYTE> packed = PackButtons(buttons);
  // The results are OR'ed so all three setters run, and any nonzero result turns into FALSE.
  UINT result = own->SetStringValue("Title", title, TRUE);
  // An emptied bar's list is written too (as no bytes), else the list of an
  // earlier save in this tree would be read back; an empty vector may have
  // no bytes to point at, which the node refuses.
  const BYTE none = 0;
  const BYTE* bytes = packed.empty() ? &none : packed.data();
  result |= own->SetBinaryValue("Buttons", bytes, static_cast<int>(packed.size()), TRUE);
  result |= own->SetIntValue(kCountKey, static_cast<int>(buttons.size()), TRUE);
  return result == 0 ? TRUE : FALSE;
}

}  // namespace docking
