#include "engine/records/record_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/records/field_path.h"
#include "engine/util/log.h"

namespace engine {
namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// The text being written: kept grown ahead of the writes, so a piece is one copy
// and not a checked append per character.
class TextOut {
 public:
  explicit TextOut(std::string& text) : text_(text) {
    const std::size_t used = text_.size();
    text_.resize(text_.capacity());
    at_ = text_.data() + used;
    end_ = text_.data() + text_.size();
  }
  ~TextOut() { text_.resize(size()); }
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  /// Room for `n` more characters at the end; Advance says how many were used.
  char* Room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) [[unlikely]]
      Grow(n);
    return at_;
  }
  void Advance(char* end) { at_ = end; }
  void Put(char c) {
    *Room(1) = c;
    ++at_;
  }
  void Put(std::string_view v) {
    std::memcpy(Room(v.size()), v.data(), v.size());
    at_ += v.size();
  }
  std::size_t size() const { return static_cast<std::size_t>(at_ - text_.data()); }

 private:
  [[gnu::noinline]] void Grow(std::size_t n) {
    const std::size_t used = size();
    text_.resize(std::max(text_.size() * 2, used + n));
    at_ = text_.data() + used;
    end_ = text_.data() + text_.size();
  }

  std::string& text_;
  char* at_;
  char* end_;
};

// Where a value sits in the record, made into its path ("rows[2].score") only for a warning.
struct Where {
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
  const Where* up = nullptr;  // null for the record itself
  std::string_view name;
  std::size_t index = kNoIndex;  // of an entry of the list `up`

  std::string Path() const {
    if (!up) return {};
    return index == kNoIndex ? FieldPath(up->Path(), name) : ItemPath(up->Path(), index);
  }
};

// Characters a JSON string cannot hold as they are (controls, quote, backslash), and the
// non-ASCII ones, whose UTF-8 the library checks.
constexpr std::array<bool, 256> kNotPlain = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
  return table;
}();

// Writes the record's text as it visits the fields, with no tree in between; the
// text is the JSON library's own compact dump of the same values, byte for byte.
class JsonWriter final : public FieldVisitor {
 public:
  JsonWriter(TextOut& out, const Where& where) : out_(out), where_(where) {}

  void Field(std::string_view n, bool& v) override { Bool(Key(n), v); }
  void Field(std::string_view n, std::int32_t& v) override { Integer(Key(n), v); }
  void Field(std::string_view n, std::int64_t& v) override { Integer(Key(n), v); }
  // A float is written through double: 17 significant digits read back equal.
  void Field(std::string_view n, float& v) override { Real(Key(n), Finite(Where{&where_, n}, v)); }
  void Field(std::string_view n, double& v) override { Real(Key(n), Finite(Where{&where_, n}, v)); }
  void Field(std::string_view n, std::string& v) override { String(Key(n), v); }
  void Field(std::string_view n, std::vector<bool>& v) override { List(n, v, Bool); }
  void Field(std::string_view n, std::vector<std::int32_t>& v) override { List(n, v, Integer<std::int32_t>); }
  void Field(std::string_view n, std::vector<std::int64_t>& v) override { List(n, v, Integer<std::int64_t>); }
  void Field(std::string_view n, std::vector<float>& v) override { PutReals(n, v); }
  void Field(std::string_view n, std::vector<double>& v) override { PutReals(n, v); }
  void Field(std::string_view n, std::vector<std::string>& v) override { List(n, v, String); }
  void Field(std::string_view n, Record& v) override { Write(Key(n), v, Where{&where_, n}); }
  void Field(std::string_view n, RecordList& v) override {
    const Where list{&where_, n};
    TextOut& out = Key(n);
    out.Put('[');
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i > 0) out.Put(',');
      Write(out, v.at(i), Where{&list, {}, i});
    }
    out.Put(']');
  }

  static void Write(TextOut& out, Record& r, const Where& where) {
    out.Put('{');
    JsonWriter w(out, where);
    r.VisitFields(w);
    out.Put('}');
  }

 private:
  // JSON has no infinity or NaN (the library would write null, which no
  // reader takes back): such a value is stored as the nearest number its
  // field can hold, so a save always reads back.
  template <class Real>
  static double Finite(const Where& where, Real v) {
    if (std::isfinite(v)) return static_cast<double>(v);
    const Real stored = std::isnan(v) ? Real(0) : std::copysign(std::numeric_limits<Real>::max(), v);
    log::Warning("Record field {} is {}; written as {}", where.Path(), v, stored);
    return static_cast<double>(stored);
  }

  TextOut& Key(std::string_view n) {
    if (any_) out_.Put(',');
    any_ = true;
    String(out_, n);
    out_.Put(':');
    return out_;
  }
  static void Bool(TextOut& out, bool v) { out.Put(v ? std::string_view("true") : std::string_view("false")); }
  template <class Int>
  static void Integer(TextOut& out, Int v) {
    constexpr std::size_t kDigits = 24;
    char* at = out.Room(kDigits);
    out.Advance(std::to_chars(at, at + kDigits, v).ptr);
  }
  // The library's shortest round-trip form ("1.0", "0.1", "1e-30"), from its own routine.
  static void Real(TextOut& out, double v) {
    constexpr std::size_t kDigits = 64;
    char* at = out.Room(kDigits);
    out.Advance(nlohmann::detail::to_chars(at, at + kDigits, v));
  }
  static void String(TextOut& out, std::string_view v) {
    std::size_t plain = 0;
    while (plain < v.size() && !kNotPlain[static_cast<unsigned char>(v[plain])]) ++plain;
    if (plain < v.size()) return Escaped(out, v);
    char* at = out.Room(v.size() + 2);
    *at = '"';
    std::memcpy(at + 1, v.data(), v.size());
    at[v.size() + 1] = '"';
    out.Advance(at + v.size() + 2);
  }
  [[gnu::noinline]] static void Escaped(TextOut& out, std::string_view v) {
    // Anything not ASCII goes through the library, which checks the UTF-8.
    if (std::any_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      out.Put(ordered_json(std::string(v)).dump());
      return;
    }
    out.Put('"');
    // Runs that need no escape go in whole.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const char c = v[i];
      if (!kNotPlain[static_cast<unsigned char>(c)]) continue;
      out.Put(v.substr(plain, i - plain));
      plain = i + 1;
      switch (c) {
        case '"': out.Put("\\\""); break;
        case '\\': out.Put("\\\\"); break;
        case '\b': out.Put("\\b"); break;
        case '\f': out.Put("\\f"); break;
        case '\n': out.Put("\\n"); break;
        case '\r': out.Put("\\r"); break;
        case '\t': out.Put("\\t"); break;
        default: out.Put(fmt::format("\\u{:04x}", static_cast<unsigned>(c)));
      }
    }
    out.Put(v.substr(plain));
    out.Put('"');
  }
  template <class Vector, class Put>
  void List(std::string_view n, const Vector& v, Put put) {
    TextOut& out = Key(n);
    out.Put('[');
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i > 0) out.Put(',');
      put(out, v[i]);
    }
    out.Put(']');
  }
  template <class Real>
  void PutReals(std::string_view n, const std::vector<Real>& v) {
    const Where list{&where_, n};
    TextOut& out = Key(n);
    out.Put('[');
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i > 0) out.Put(',');
      JsonWriter::Real(out, Finite(Where{&list, {}, i}, v[i]));
    }
    out.Put(']');
  }

  TextOut& out_;
  const Where& where_;
  bool any_ = false;
};

// Converts one JSON value to a field's type; false when it does not fit.
bool Convert(const json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
template <class Int>
  requires std::is_integral_v<Int>
bool Convert(const json& j, Int& out) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return false;
    out = static_cast<Int>(u);
    return true;
  }
  if (!j.is_number_integer()) return false;
  const auto i = j.get<std::int64_t>();
  if (i < std::numeric_limits<Int>::min() || i > std::numeric_limits<Int>::max()) return false;
  out = static_cast<Int>(i);
  return true;
}
// A number too large for its field (1e39 in a float, 1e400 anywhere) would
// read as infinity and could never be written back: it is refused.
template <class Real>
  requires std::is_floating_point_v<Real>
bool Convert(const json& j, Real& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<Real>::max())) return false;
  out = static_cast<Real>(d);
  return true;
}
bool Convert(const json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

template <class T>
const char* KindName() {
  if constexpr (std::is_same_v<T, bool>) return "a boolean";
  else if constexpr (std::is_integral_v<T>) return "an integer in range";
  else if constexpr (std::is_floating_point_v<T>) return "a finite number in range";
  else return "a text";
}

enum class ReadMode {
  kCheck,    ///< only checks every present key, stopping at the first bad one
  kApply,    ///< applies a text that passed the check
  kSalvage,  ///< applies every readable field and lists the others
};

// Walks a record against a JSON object. A strict read checks first and then
// applies, so a bad value never leaves a half-read record.
class JsonReader final : public FieldVisitor {
 public:
  JsonReader(const json& object, ReadMode mode, std::string path, std::vector<std::string>& errors)
      : object_(object), mode_(mode), path_(std::move(path)), errors_(errors) {}

  void Field(std::string_view n, bool& v) override { Scalar(n, v); }
  void Field(std::string_view n, std::int32_t& v) override { Scalar(n, v); }
  void Field(std::string_view n, std::int64_t& v) override { Scalar(n, v); }
  void Field(std::string_view n, float& v) override { Scalar(n, v); }
  void Field(std::string_view n, double& v) override { Scalar(n, v); }
  void Field(std::string_view n, std::string& v) override { Scalar(n, v); }
  void Field(std::string_view n, std::vector<bool>& v) override { List(n, v); }
  void Field(std::string_view n, std::vector<std::int32_t>& v) override { List(n, v); }
  void Field(std::string_view n, std::vector<std::int64_t>& v) override { List(n, v); }
  void Field(std::string_view n, std::vector<float>& v) override { List(n, v); }
  void Field(std::string_view n, std::vector<double>& v) override { List(n, v); }
  void Field(std::string_view n, std::vector<std::string>& v) override { List(n, v); }

  void Field(std::string_view n, Record& v) override {
    const json* j = Find(n);
    if (!j) return;
    if (!j->is_object()) return Fail(FieldPath(path_, n), "expected an object");
    Nested(*j, v, FieldPath(path_, n));
  }

  void Field(std::string_view n, RecordList& v) override {
    const json* j = Find(n);
    if (!j) return;
    const std::string path = FieldPath(path_, n);
    if (!j->is_array()) return Fail(path, "expected an array of objects");
    const bool apply = mode_ != ReadMode::kCheck;
    if (apply) v.Reset(j->size());
    std::unique_ptr<Record> scratch = apply ? nullptr : v.MakeItem();
    for (std::size_t i = 0; i < j->size() && !Stopped(); ++i) {
      const json& item = (*j)[i];
      if (!item.is_object()) {
        Fail(ItemPath(path, i), "expected an object");
        continue;
      }
      Nested(item, apply ? v.at(i) : *scratch, ItemPath(path, i));
    }
  }

 private:
  bool Stopped() const { return mode_ == ReadMode::kCheck && !errors_.empty(); }
  const json* Find(std::string_view n) const {
    if (Stopped()) return nullptr;
    auto it = object_.find(n);
    return it == object_.end() ? nullptr : &*it;
  }
  void Fail(const std::string& path, std::string_view what) { errors_.push_back(path + ": " + std::string(what)); }

  void Nested(const json& j, Record& r, std::string path) {
    JsonReader inner(j, mode_, std::move(path), errors_);
    r.VisitFields(inner);
  }

  template <class T>
  void Scalar(std::string_view n, T& v) {
    const json* j = Find(n);
    if (!j) return;
    T parsed{};
    if (!Convert(*j, parsed)) return Fail(FieldPath(path_, n), std::string("expected ") + KindName<T>());
    if (mode_ != ReadMode::kCheck) v = std::move(parsed);
  }

  template <class T>
  void List(std::string_view n, std::vector<T>& v) {
    const json* j = Find(n);
    if (!j) return;
    const std::string path = FieldPath(path_, n);
    if (!j->is_array()) return Fail(path, "expected an array");
    std::vector<T> parsed;
    parsed.reserve(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
      T item{};
      if (!Convert((*j)[i], item)) return Fail(ItemPath(path, i), std::string("expected ") + KindName<T>());
      parsed.push_back(std::move(item));
    }
    if (mode_ != ReadMode::kCheck) v = std::move(parsed);
  }

  const json& object_;
  ReadMode mode_;
  std::string path_;
  std::vector<std::string>& errors_;
};

// Follows a text that does not parse up to its fault, to name the field
// the fault sits in ("step1.ironModes[0].polygonColliderPoints[1].x").
class SyntaxErrorLocator final : public nlohmann::json_sax<json> {
 public:
  /// "at <field path> (byte N): <what>", once the parse has failed.
  std::string error;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& name) override {
    levels_.back().key = name;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    std::string path;
    for (const Level& level : levels_) {
      if (level.array) path = ItemPath(path, level.index);
      else if (!level.key.empty()) path = FieldPath(path, level.key);
    }
    // The library's text starts with its own tag: "[json.exception.parse_error.101] parse error at ...".
    const std::string_view what = e.what();
    const std::size_t tagEnd = what.find("] ");
    error = fmt::format("at {} (byte {}): {}", path.empty() ? "the top" : path, position,
                        tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2));
    return false;
  }

 private:
  struct Level {
    bool array;
    std::size_t index = 0;  // of the element being read, in an array
    std::string key;        // of the member being read, in an object
  };
  bool Value() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    return true;
  }
  bool Open(bool array) {
    levels_.push_back(Level{array, 0, {}});
    return true;
  }
  bool Close() {
    levels_.pop_back();
    return Value();
  }
  std::vector<Level> levels_;
};

// The text as one JSON object, or why it is not one.
std::optional<json> ParseObject(std::string_view text, std::string& error) {
  json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    SyntaxErrorLocator locator;
    json::sax_parse(text, &locator);
    error = "not valid JSON " + locator.error;
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    error = "expected a JSON object";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

std::string WriteRecordJson(const Record& record) {
  // The writer only reads the fields; VisitFields is shared with the reader.
  std::string text;
  text.reserve(8192);  // a grown save record's text: no regrowth on the way
  {
    TextOut out(text);
    JsonWriter::Write(out, const_cast<Record&>(record), Where{});
  }
  return text;
}

RecordReadResult ReadRecordJson(std::string_view text, Record& record) {
  RecordReadResult result;
  const std::optional<json> parsed = ParseObject(text, result.error);
  if (!parsed) return result;
  std::vector<std::string> errors;
  JsonReader check(*parsed, ReadMode::kCheck, "", errors);
  record.VisitFields(check);
  if (!errors.empty()) return {std::move(errors.front())};
  JsonReader apply(*parsed, ReadMode::kApply, "", errors);
  record.VisitFields(apply);
  return result;
}

RecordSalvageResult SalvageRecordJson(std::string_view text, Record& record) {
  RecordSalvageResult result;
  const std::optional<json> parsed = ParseObject(text, result.error);
  if (!parsed) return result;
  JsonReader salvage(*parsed, ReadMode::kSalvage, "", result.skipped);
  record.VisitFields(salvage);
  return result;
}

}  // namespace engine
