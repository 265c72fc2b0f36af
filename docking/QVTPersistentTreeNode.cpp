/*
 * Keeps each node's settings as ordered text pairs and its children as an ordered list whose names
 * must differ under one parent. Typed setters and getters go through the text ones, so every value
 * reaches the pairs as a string. Binary values become two letters per byte and, past
 * kBinaryPieceLength letters, are split over numbered piece keys with a count key. A node must be
 * created with a non-empty name before it takes pairs or children. Result codes are ORed bits,
 * with 0 for success.
 */
#include "docking/QVTPersistentTreeNode.h"

#include <algorithm>
#include <cstdlib>

namespace docking {

IMPLEMENT_DYNCREATE(QVTPersistentTreeNode, afx::CObject)

QVTPersistentTreeNode::~QVTPersistentTreeNode() {
  // Children another factory made outlive this node: they become roots.
  for (QVTPersistentTreeNode* child : children_) child->parent_ = nullptr;
  children_.clear();
  // Keeps the parent's list free of this node once it is gone.
  if (parent_) parent_->DetachChild(this);
}

void QVTPersistentTreeNode::DetachChild(QVTPersistentTreeNode* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

// The name is stored before the parent is asked, so a refused parent leaves the name set but the
// node uncreated and open to another Create. A duplicate name under the parent comes back as
// kPtnChildExists; any other refusal, such as an uncreated parent, comes back as kPtnFailure.
UINT QVTPersistentTreeNode::Create(const std::string& name, QVTPersistentTreeNode* parent) {
  if (created_) return kPtnAlreadyCreated;
  if (name.empty()) return kPtnEmptyName;
  name_ = name;
  if (parent) {
    const UINT added = parent->AddChild(this);
    if (added == kPtnChildExists) return added;
    if (added != 0) return kPtnFailure;
    parent_ = parent;
  }
  created_ = true;
  return 0;
}

UINT QVTPersistentTreeNode::AddChild(QVTPersistentTreeNode* child) {
  if (!created_) return kPtnNotCreated;
  // A null child is reported with the empty-name bit.
  if (!child) return kPtnEmptyName;
  // A second child named like an earlier sibling is refused, not listed.
  if (FindChild(child->GetName())) return kPtnChildExists;
  children_.push_back(child);
  return 0;
}

QVTPersistentTreeNode* QVTPersistentTreeNode::FindChild(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (QVTPersistentTreeNode* child : children_)
    if (child->GetName() == name) return child;
  return nullptr;
}

const QVTPersistentTreeNode::KeyValuePair* QVTPersistentTreeNode::FindPair(const std::string& key) const {
  for (const KeyValuePair& pair : pairs_)
    if (pair.first == key) return &pair;
  return nullptr;
}

// Shares the const search; the pair found belongs to this non-const node, so it may be changed
// through the result.
QVTPersistentTreeNode::KeyValuePair* QVTPersistentTreeNode::FindPair(const std::string& key) {
  return const_cast<KeyValuePair*>(static_cast<const QVTPersistentTreeNode*>(this)->FindPair(key));
}

// Every refusal bit is gathered before returning, so an uncreated node given an empty key reports
// kPtnNotCreated | kPtnEmptyKey (0x000A). A new key goes at the end, in insertion order; an
// existing one keeps its place.
UINT QVTPersistentTreeNode::SetStringValue(const std::string& key, const std::string& value, BOOL overwrite) {
  UINT result = 0;
  if (!created_) result |= kPtnNotCreated;
  if (key.empty()) result |= kPtnEmptyKey;
  KeyValuePair* existing = key.empty() ? nullptr : FindPair(key);
  if (existing && !overwrite) result |= kPtnKeyExists;
  if (result != 0) return result;
  if (existing)
    existing->second = value;
  else
    pairs_.emplace_back(key, value);
  return 0;
}

UINT QVTPersistentTreeNode::SetIntValue(const std::string& key, int value, BOOL overwrite) {
  return SetStringValue(key, std::to_string(value), overwrite);
}

UINT QVTPersistentTreeNode::SetBoolValue(const std::string& key, BOOL value, BOOL overwrite) {
  return SetStringValue(key, value ? "True" : "False", overwrite);
}

void QVTPersistentTreeNode::RemoveBinaryPieces(const std::string& key) {
  int count = 0;
  // No count key means no split value, so there is nothing to remove.
  if (GetIntValue(BinaryCountKey(key), count, 0) != 0) return;
  for (int piece = 0; piece < count; ++piece) RemoveKey(BinaryPieceKey(key, piece));
  RemoveKey(BinaryCountKey(key));
}

UINT QVTPersistentTreeNode::SetBinaryValue(const std::string& key, const BYTE* data, int length, BOOL overwrite) {
  if (!data) return kPtnNullData;
  if (length < 0) return kPtnBinaryEncoding;
  // Lets SetStringValue report the same bits it gives for an uncreated node or an empty key.
  if (!created_ || key.empty()) return SetStringValue(key, std::string(), overwrite);
  if (!overwrite && (HasKey(key) || HasKey(BinaryCountKey(key)))) return kPtnKeyExists;
  // The pieces of a longer earlier value would otherwise be read in
  // preference to the new one.
  RemoveBinaryPieces(key);
  const std::string text = EncodeBinary(data, static_cast<std::size_t>(length));
  // Short texts live under the key itself: 125 bytes make 250 letters, one string. 300 bytes make
  // 600 letters, stored as pieces 0, 1 and 2 of 250, 250 and 100 letters, with count 3.
  if (text.size() <= kBinaryPieceLength) return SetStringValue(key, text, TRUE);
  // Drops an earlier unsplit value under the key itself, which the pieces replace.
  RemoveKey(key);
  UINT result = 0;
  int piece = 0;
  for (std::size_t start = 0; start < text.size(); start += kBinaryPieceLength, ++piece)
    result |= SetStringValue(BinaryPieceKey(key, piece), text.substr(start, kBinaryPieceLength), TRUE);
  result |= SetIntValue(BinaryCountKey(key), piece, TRUE);
  return result;
}

UINT QVTPersistentTreeNode::RemoveKey(const std::string& key) {
  const auto found = std::find_if(pairs_.begin(), pairs_.end(), [&key](const auto& pair) { return pair.first == key; });
  if (found == pairs_.end()) return kPtnKeyNotFound;
  pairs_.erase(found);
  return 0;
}

UINT QVTPersistentTreeNode::GetStringValue(const std::string& key, std::string& value, const char* default_value) {
  // The default is written first, so a missing key leaves value holding it (empty for a null
  // default).
  value = default_value ? default_value : "";
  const KeyValuePair* pair = FindPair(key);
  if (!pair) return kPtnKeyNotFound;
  value = pair->second;
  return 0;
}

UINT QVTPersistentTreeNode::GetIntValue(const std::string& key, int& value, int default_value) {
  std::string text;
  const UINT result = GetStringValue(key, text, "");
  // Text that is no number still succeeds, since atoi reads it as 0.
  value = result == 0 ? std::atoi(text.c_str()) : default_value;
  return result;
}

UINT QVTPersistentTreeNode::GetUIntValue(const std::string& key, UINT& value, UINT default_value) {
  std::string text;
  const UINT result = GetStringValue(key, text, "");
  value = result == 0 ? static_cast<UINT>(std::atoi(text.c_str())) : default_value;
  return result;
}

UINT QVTPersistentTreeNode::GetLongValue(const std::string& key, long& value, long default_value) {
  std::string text;
  const UINT result = GetStringValue(key, text, "");
  value = result == 0 ? std::atol(text.c_str()) : default_value;
  return result;
}

UINT QVTPersistentTreeNode::GetULongValue(const std::string& key, unsigned long& value,
                                          unsigned long default_value) {
  std::string text;
  const UINT result = GetStringValue(key, text, "");
  value = result == 0 ? static_cast<unsigned long>(std::atol(text.c_str())) : default_value;
  return result;
}

UINT QVTPersistentTreeNode::GetBoolValue(const std::string& key, BOOL& value, BOOL default_value) {
  std::string text;
  const UINT result = GetStringValue(key, text, "");
  if (result != 0) {
    value = default_value;
    return result;
  }
  // Any case counts: 'true' and 'True' both give TRUE, and any other text gives FALSE.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  value = text == "TRUE" ? TRUE : FALSE;
  return 0;
}

UINT QVTPersistentTreeNode::GetBinaryValue(const std::string& key, std::vector<BYTE>& data) {
  data.clear();
  std::string text;
  int count = 0;
  // A count key takes precedence over the plain key. A missing piece is skipped, leaving its
  // letters out of the joined text.
  if (GetIntValue(BinaryCountKey(key), count, 0) == 0) {
    for (int piece = 0; piece < count; ++piece) {
      std::string part;
      if (GetStringValue(BinaryPieceKey(key, piece), part, "") == 0) text += part;
    }
  } else if (const UINT result = GetStringValue(key, text, ""); result != 0) {
    return result;
  }
  if (text.empty()) return kPtnFailure;
  return DecodeBinary(text, data) ? 0u : static_cast<UINT>(kPtnFailure);
}

std::string QVTPersistentTreeNode::EncodeBinary(const BYTE* data, std::size_t length) {
  std::string text;
  text.reserve(length * 2);
  for (std::size_t i = 0; i < length; ++i) {
    // Example: byte 0x3C gives 'M' (low nibble 12), then 'D' (high nibble 3).
    text.push_back(static_cast<char>('A' + (data[i] & 0x0F)));
    text.push_back(static_cast<char>('A' + (data[i] >> 4)));
  }
  return text;
}

bool QVTPersistentTreeNode::DecodeBinary(const std::string& text, std::vector<BYTE>& data) {
  data.clear();
  if (text.size() % 2 != 0) return false;
  data.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int low = text[i] - 'A';
    const int high = text[i + 1] - 'A';
    // Only 'A' to 'P' belong to the encoding; on any other letter no partial bytes are left
    // behind.
    if (low < 0 || low > 15 || high < 0 || high > 15) {
      data.clear();
      return false;
    }
    data.push_back(static_cast<BYTE>(low | (high << 4)));
  }
  return true;
}

QVTPersistentTreeNode::StringList QVTPersistentTreeNode::GetPath() const {
  StringList path;
  // For node b under root a, the path is {b, a}.
  for (const QVTPersistentTreeNode* node = this; node; node = node->parent_) path.push_back(node->name_);
  return path;
}

QVTPersistentTreeNode::StringList QVTPersistentTreeNode::GetChildNames() const {
  StringList names;
  for (const QVTPersistentTreeNode* child : children_) names.push_back(child->name_);
  return names;
}

}  // namespace docking
