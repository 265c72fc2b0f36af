/*
 * Turns a settings tree into text and reads it back. SerializeSettings writes a header, the root's
 * own values, then a depth-first walk in which each key becomes a bracketed line with its whole
 * escaped path, followed by its values as name=type:data lines. ParseSettings and
 * ParseSettingsKeepingGood feed each line through SettingsParser, which uses ValueParser for the
 * data; the first stops at the first damaged line, the second leaves damaged lines out and counts
 * them. Key names are escaped as %HH and quoted text uses backslash escapes, while valid
 * multi-byte UTF-8 is copied as it stands in both.
 */
#include "platform/sys/SettingsStoreText.h"

#include <vector>

#include "platform/sys/Format.h"
#include "platform/sys/SettingsStoreLimits.h"
#include "platform/sys/SettingsStoreTypes.h"
#include "platform/sys/SettingsStoreTreeBuilder.h"

namespace sys {

namespace {

// Begins every written file; the parser skips it as a comment because it starts with ';'.
const char kHeader[] = "; Briven settings. Edit with care: the program rewrites this file.\n";

// Returns 0 to 15, or -1 for any other character; both cases are accepted, so upper-case %HH
// escapes and hand-edited lower- or upper-case data read back alike.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads exactly two digits at pos without moving past them, so callers advance themselves; fewer
// than two characters left gives false.
bool ReadHexByte(std::string_view text, std::size_t pos, unsigned char& byte) {
  if (pos + 2 > text.size()) return false;
  const int high = HexDigit(text[pos]);
  const int low = HexDigit(text[pos + 1]);
  if (high < 0 || low < 0) return false;
  byte = static_cast<unsigned char>(high * 16 + low);
  return true;
}

// Key names are written bare between the separators, so every byte that
// could be mistaken for structure, and every byte that is not text, is
// written as %HH.
bool KeyNameByteNeedsEscape(unsigned char c) {
  // '%' is escaped so that a literal percent is never read as the start of an escape, and the
  // brackets and backslash would otherwise end or split the path.
  return c < 0x20 || c == 0x7F || c == '%' || c == '[' || c == ']' || c == '\\';
}

// A run of 0 means a byte at or above 0x80 that starts no valid UTF-8 sequence; it is escaped
// alone and the bytes after it are judged again on the next turns. For example, a name holding a[b
// is written a%5Bb.
void AppendKeyName(std::string& out, std::string_view name) {
  for (std::size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    const std::size_t run = c >= 0x80 ? Utf8SequenceLength(name, i) : 1;
    if (run == 0 || (run == 1 && KeyNameByteNeedsEscape(c))) {
      AppendFormat(out, "%%%02X", c);
      ++i;
    } else {
      out.append(name.substr(i, run));
      i += run;
    }
  }
}

// Any byte other than '%' is taken as it is, even one the writer would have escaped; a '%' needs
// two hex digits after it. An empty name is refused, so a path with two backslashes in a row
// counts as damaged.
bool ParseKeyName(std::string_view text, std::string& name) {
  name.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      name.push_back(text[i]);
      continue;
    }
    unsigned char byte = 0;
    if (!ReadHexByte(text, i + 1, byte)) return false;
    name.push_back(static_cast<char>(byte));
    i += 2;
  }
  return !name.empty();
}

// Written as lower-case pairs separated by commas, such as 01,ff; empty data writes nothing after
// the prefix, and ParseHexList reads that back as empty data.
void AppendHex(std::string& out, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) out.push_back(',');
    AppendFormat(out, "%02x", static_cast<unsigned char>(bytes[i]));
  }
}

// The strings of a multi-string value when its bytes are exactly what
// writing those strings gives; otherwise the value is written as hex.
bool SplitMultiString(std::string_view data, std::vector<std::string_view>& items) {
  items.clear();
  // The writer uses the multi: form only when ParseMulti would give back these same bytes. For
  // example, a\0b\0\0 gives items a and b, and \0 alone gives no items and is written as a bare
  // multi:, which reads back as \0; a\0 has no terminator after its last item and goes to hex.
  if (data.empty() || data.back() != '\0') return false;
  std::string_view body = data.substr(0, data.size() - 1);
  while (!body.empty()) {
    const std::size_t end = body.find('\0');
    if (end == std::string_view::npos) return false;
    items.push_back(body.substr(0, end));
    body.remove_prefix(end + 1);
  }
  return true;
}

void AppendData(std::string& out, const SettingsValue& value) {
  std::vector<std::string_view> items;
  const std::string_view data = value.data;
  // ParseText adds the trailing NUL back, so only data ending in one can use the quoted form; NULs
  // inside it are quoted as \0. String data without a final NUL falls through to the hex(type)
  // form.
  const bool text_form = !data.empty() && data.back() == '\0';
  if ((value.type == REG_SZ || value.type == REG_EXPAND_SZ) && text_form) {
    out += value.type == REG_SZ ? "sz:" : "expand:";
    out += QuoteSettingsText(data.substr(0, data.size() - 1));
  } else if (value.type == REG_DWORD && data.size() == 4) {
    DWORD number = 0;
    // Bytes are taken little-endian: 78 56 34 12 are written as dword:12345678.
    for (int i = 3; i >= 0; --i) number = number << 8 | static_cast<unsigned char>(data[i]);
    AppendFormat(out, "dword:%08x", number);
  } else if (value.type == REG_MULTI_SZ && SplitMultiString(data, items)) {
    out += "multi:";
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i) out.push_back(',');
      out += QuoteSettingsText(items[i]);
    }
  } else if (value.type == REG_BINARY) {
    out += "hex:";
    AppendHex(out, data);
  } else {
    // The type number is written in hex without padding; ParseTypedHex accepts one to eight
    // digits.
    AppendFormat(out, "hex(%x):", value.type);
    AppendHex(out, data);
  }
}

void AppendValues(std::string& out, const SettingsKey& key) {
  for (const SettingsValue& value : key.Values()) {
    // The value with the empty name is written as @, which ParseValueLine reads back as the empty
    // name.
    out += value.name.empty() ? std::string("@") : QuoteSettingsText(value.name);
    out.push_back('=');
    AppendData(out, value);
    out.push_back('\n');
  }
}

// Every key as a line with its whole path, then its values, then its
// subkeys, in the order a depth-first walk meets them. The walk keeps its
// own stack rather than recursing, so a deep tree costs heap, never the
// thread's stack.
void AppendKeys(std::string& out, const SettingsKey& root) {
  // The root has no line of its own: its values are written by SerializeSettings before the walk.
  struct Level {
    const SettingsKey* key;
    std::size_t next_subkey;
    std::size_t path_mark;  // the path's length before this key's name
  };
  std::string path;
  // Trace for root > A > B: A's line is [A] with mark 0; B's mark is 1, giving [A\B]; leaving B
  // cuts the path back to A, and leaving A cuts it back to empty.
  std::vector<Level> levels{{&root, 0, 0}};
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next_subkey == level.key->Subkeys().size()) {
      path.resize(level.path_mark);
      levels.pop_back();
      continue;
    }
    const SettingsKey& key = *level.key->Subkeys()[level.next_subkey++];
    const std::size_t mark = path.size();
    if (!path.empty()) path.push_back('\\');
    AppendKeyName(path, key.Name());
    out.push_back('[');
    out += path;
    out += "]\n";
    AppendValues(out, key);
    // Pushed after the values so that they follow their own key line; the parser puts each value
    // line under the most recent key line.
    levels.push_back(Level{&key, 0, mark});
  }
}

// Reads the value part of a value line ("type:data") into type and data.
class ValueParser {
 public:
  explicit ValueParser(std::string_view text) : text_(text) {}

  // Each sub-parser must use up the whole rest of the text, so trailing bytes make the line
  // damaged.
  bool Parse(DWORD& type, std::string& data, std::string& error) {
    if (Take("sz:")) return ParseText(REG_SZ, type, data, error);
    if (Take("expand:")) return ParseText(REG_EXPAND_SZ, type, data, error);
    if (Take("dword:")) return ParseDword(type, data, error);
    if (Take("multi:")) return ParseMulti(type, data, error);
    if (Take("hex:")) {
      type = REG_BINARY;
      return ParseHexList(data, error);
    }
    if (Take("hex(")) return ParseTypedHex(type, data, error);
    error = "unknown value type";
    return false;
  }

 private:
  bool Take(std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix simply does not
    // match.
    if (text_.substr(pos_, prefix.size()) != prefix) return false;
    pos_ += prefix.size();
    return true;
  }
  bool AtEnd() const { return pos_ == text_.size(); }

  bool ParseText(DWORD kind, DWORD& type, std::string& data, std::string& error) {
    type = kind;
    // The quoted text must end the line: anything after the closing quote is damage.
    if (pos_ >= text_.size() || text_[pos_] != '"' || !UnquoteSettingsText(text_, pos_, data) || !AtEnd()) {
      error = "bad quoted text";
      return false;
    }
    data.push_back('\0');
    return true;
  }

  bool ParseDword(DWORD& type, std::string& data, std::string& error) {
    type = REG_DWORD;
    const std::string_view digits = text_.substr(pos_);
    DWORD number = 0;
    // The loop runs over every character even after a bad digit, and ok keeps the verdict; exactly
    // eight digits are needed, so dword:1 is refused.
    bool ok = digits.size() == 8;
    for (char c : digits) {
      const int digit = HexDigit(c);
      ok = ok && digit >= 0;
      number = number << 4 | static_cast<DWORD>(digit < 0 ? 0 : digit);
    }
    if (!ok) {
      error = "a dword needs eight hex digits";
      return false;
    }
    data.clear();
    // Stored little-endian: dword:0000002a gives the bytes 2a 00 00 00.
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<char>(number >> (8 * i) & 0xFF));
    return true;
  }

  bool ParseMulti(DWORD& type, std::string& data, std::string& error) {
    type = REG_MULTI_SZ;
    data.clear();
    std::string item;
    while (!AtEnd()) {
      // data is empty only before the first item, because each item adds at least its NUL, so a
      // comma is needed from the second item on.
      if (!data.empty() && !Take(",")) break;
      if (pos_ >= text_.size() || text_[pos_] != '"' || !UnquoteSettingsText(text_, pos_, item)) break;
      // An item with a NUL inside would read back as two items, so it is refused.
      if (item.find('\0') != std::string::npos) break;
      data += item;
      data.push_back('\0');
    }
    if (!AtEnd()) {
      error = "bad multi-string list";
      return false;
    }
    // The final NUL ends the list; with no items the data is this single NUL.
    data.push_back('\0');
    return true;
  }

  bool ParseHexList(std::string& data, std::string& error) {
    data.clear();
    while (!AtEnd()) {
      if (!data.empty() && !Take(",")) break;
      unsigned char byte = 0;
      // For example 01,ff gives the bytes 01 and ff; a digit pair that is missing or bad stops the
      // loop, and the AtEnd check below turns that into damage.
      if (!ReadHexByte(text_, pos_, byte)) break;
      data.push_back(static_cast<char>(byte));
      pos_ += 2;
    }
    if (!AtEnd()) {
      error = "bad hex byte list";
      return false;
    }
    return true;
  }

  bool ParseTypedHex(DWORD& type, std::string& data, std::string& error) {
    const std::size_t close = text_.find("):", pos_);
    std::uint64_t number = 0;
    // One to eight digits between hex( and ): make the number fit a DWORD, so hex(7):00 gives type
    // 7 with one byte 00.
    bool ok = close != std::string_view::npos && close > pos_ && close - pos_ <= 8;
    for (std::size_t i = pos_; ok && i < close; ++i) {
      const int digit = HexDigit(text_[i]);
      ok = digit >= 0;
      number = number << 4 | static_cast<unsigned>(digit < 0 ? 0 : digit);
    }
    if (!ok) {
      error = "bad hex(type)";
      return false;
    }
    type = static_cast<DWORD>(number);
    pos_ = close + 2;
    return ParseHexList(data, error);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads the file line by line into the tree. A reader that keeps going
// (keep_good) leaves a damaged line out and reads on: the values below a
// damaged key line are left out with it, since they would otherwise land in
// the key above, and a value written twice takes the later text.
class SettingsParser {
 public:
  // current_ starts at the root, so value lines before any key line belong to the root, which is
  // where SerializeSettings writes the root's values.
  SettingsParser(SettingsKey& root, bool keep_good) : root_(root), current_(&root), keep_good_(keep_good) {}

  bool ParseLine(std::string_view line, std::string& error) {
    // Lines ended by CRLF, as some editors save them, are read like LF lines.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == ';' || line[0] == '#') return true;
    if (line[0] == '[') return ParseKeyLine(line, error);
    // After a damaged key line each value line is refused until a good key line comes, so those
    // values never land in the key above.
    if (!current_) {
      error = "a value below a damaged key line";
      return false;
    }
    return ParseValueLine(line, error);
  }

 private:
  bool ParseKeyLine(std::string_view line, std::string& error) {
    // Cleared first, so that if the path is refused, the values that follow are refused too.
    current_ = nullptr;
    std::vector<std::string> names;
    if (!ParseKeyPath(line, names, error)) return false;
    SettingsKey* key = &root_;
    // Walks down from the root, taking each name's key from the builder.
    for (const std::string& name : names) key = &builder_.Subkey(*key, name);
    current_ = key;
    return true;
  }

  // The names along the line's path, every one checked before any key is
  // made, so that a damaged line adds nothing to the tree.
  static bool ParseKeyPath(std::string_view line, std::vector<std::string>& names, std::string& error) {
    // The shortest key line is a bracket, one character and a bracket.
    if (line.size() < 3 || line.back() != ']') {
      error = "bad key line";
      return false;
    }
    std::string_view path = line.substr(1, line.size() - 2);
    std::string name;
    // Each name is checked for its length after unescaping, so %41 counts as one byte; the 513th
    // name fails the depth check before it is stored.
    for (std::size_t depth = 1;; ++depth) {
      const std::size_t end = path.find('\\');
      if (!ParseKeyName(path.substr(0, end), name)) {
        error = "bad key name";
        return false;
      }
      if (name.size() > kMaxSettingsKeyName) {
        error = Format("a key name longer than %zu characters", kMaxSettingsKeyName);
        return false;
      }
      if (depth > kMaxSettingsKeyDepth) {
        error = Format("a key deeper than %zu levels", kMaxSettingsKeyDepth);
        return false;
      }
      names.push_back(name);
      if (end == std::string_view::npos) return true;
      path.remove_prefix(end + 1);
    }
  }

  bool ParseValueLine(std::string_view line, std::string& error) {
    std::string name;
    std::size_t pos = 0;
    if (line[0] == '@') {
      pos = 1;
    } else if (line[0] != '"' || !UnquoteSettingsText(line, pos, name)) {
      error = "bad value name";
      return false;
    }
    // The limit applies to the name after unquoting.
    if (name.size() > kMaxSettingsValueName) {
      error = Format("a value name longer than %zu characters", kMaxSettingsValueName);
      return false;
    }
    if (pos >= line.size() || line[pos] != '=') {
      error = "'=' expected after the value name";
      return false;
    }
    DWORD type = 0;
    std::string data;
    if (!ValueParser(line.substr(pos + 1)).Parse(type, data, error)) return false;
    // The strict reader refuses a repeated value; the lenient one keeps the later text but still
    // reports the line, so the file is counted as damaged and gets mended.
    if (current_->FindValue(name)) {
      error = keep_good_ ? "value written twice; the later one is kept" : "value written twice";
      if (keep_good_) current_->SetValue(name, type, std::move(data));
      return false;
    }
    current_->SetValue(name, type, std::move(data));
    return true;
  }

  SettingsKey& root_;
  SettingsTreeBuilder builder_;
  SettingsKey* current_;  // null below a damaged key line
  const bool keep_good_;
};

// Hands every line to the parser; on_damage is told of each line it could
// not read and says whether to go on.
template <typename OnDamage>
void ReadSettingsLines(std::string_view text, SettingsParser& parser, OnDamage on_damage) {
  // A byte order mark is what some editors put before UTF-8 text; it is
  // not part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // The mark is skipped only at the very start of the text.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::size_t line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    std::string why;
    if (!parser.ParseLine(line, why) && !on_damage(line_number, why)) return;
    // A last line without a newline is still parsed, and text ending with a newline gives no empty
    // extra line, because the loop stops once the text is empty.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace

// Returns the length of a valid UTF-8 sequence starting at pos, or 0; pos must lie inside the
// text. Leads C0, C1 and F5 upward are refused, as are overlong three- and four-byte forms,
// surrogates and codes above 10FFFF. For example, E0 80 80 decodes to 0, below 0x800, so it gives
// 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3F);
  }
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  return overlong || surrogate || code > 0x10FFFF ? 0 : length;
}

// Valid multi-byte sequences are copied raw; a single byte at or above 0x80, or a control byte
// without a named escape, becomes \xHH.
std::string QuoteSettingsText(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 2);
  out.push_back('"');
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    const std::size_t run = c >= 0x80 ? Utf8SequenceLength(bytes, i) : 1;
    if (run > 1) {
      out.append(bytes.substr(i, run));
      i += run;
      continue;
    }
    ++i;
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c >= 0x7F)
          AppendFormat(out, "\\x%02x", c);
        else
          out.push_back(static_cast<char>(c));
    }
  }
  out.push_back('"');
  return out;
}

// pos must point at the opening quote, which callers check; on success it moves past the closing
// quote. A missing closing quote or an unknown escape gives false, and pos stays where it was.
bool UnquoteSettingsText(std::string_view text, std::size_t& pos, std::string& bytes) {
  bytes.clear();
  for (std::size_t i = pos + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      pos = i + 1;
      return true;
    }
    if (c != '\\') {
      bytes.push_back(c);
      continue;
    }
    if (++i >= text.size()) return false;
    unsigned char byte = 0;
    switch (text[i]) {
      case '\\': bytes.push_back('\\'); break;
      case '"': bytes.push_back('"'); break;
      case 'n': bytes.push_back('\n'); break;
      case 'r': bytes.push_back('\r'); break;
      case 't': bytes.push_back('\t'); break;
      case '0': bytes.push_back('\0'); break;
      case 'x':
        if (!ReadHexByte(text, i + 1, byte)) return false;
        bytes.push_back(static_cast<char>(byte));
        i += 2;
        break;
      default: return false;
    }
  }
  return false;
}

std::string SerializeSettings(const SettingsKey& root) {
  // The root's values come before every key line, because they belong to the root only while no
  // key line has been read yet.
  std::string out = kHeader;
  AppendValues(out, root);
  AppendKeys(out, root);
  return out;
}

// Stops at the first damaged line, naming its number in error; root keeps what the earlier lines
// added.
bool ParseSettings(std::string_view text, SettingsKey& root, std::string& error) {
  bool read = true;
  SettingsParser parser(root, false);
  ReadSettingsLines(text, parser, [&](std::size_t line, const std::string& why) {
    error = Format("line %zu: %s", line, why.c_str());
    read = false;
    return false;
  });
  return read;
}

// Reads to the end, counting every damaged line but keeping only the first kKeptLines of them.
SettingsDamage ParseSettingsKeepingGood(std::string_view text, SettingsKey& root) {
  SettingsDamage damage;
  SettingsParser parser(root, true);
  ReadSettingsLines(text, parser, [&](std::size_t line, const std::string& why) {
    if (damage.first.size() < SettingsDamage::kKeptLines) damage.first.push_back(SettingsDamagedLine{line, why});
    ++damage.lines;
    return true;
  });
  return damage;
}

std::string DescribeSettingsDamage(const SettingsDamage& damage) {
  if (damage.empty()) return {};
  // The first damaged line is always named, and the second only when there are exactly two; five
  // damaged lines read as the first one followed by and 4 more lines.
  std::string text = Format("line %zu: %s", damage.front().line, damage.front().why.c_str());
  if (damage.lines == 2) text += Format("; line %zu: %s", damage.first[1].line, damage.first[1].why.c_str());
  if (damage.lines > 2) text += Format("; and %zu more lines", damage.lines - 1);
  return text;
}

}  // namespace sys

