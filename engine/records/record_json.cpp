#include "engine/records/record_json.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

class JsonWriter final : public FieldVisitor {
 public:
  ordered_json out = ordered_json::object();

  void Field(std::string_view n, bool& v) override { Put(n, v); }
  void Field(std::string_view n, std::int32_t& v) override { Put(n, v); }
  void Field(std::string_view n, std::int64_t& v) override { Put(n, v); }
  // A float is written through double: 17 significant digits read back equal.
  void Field(std::string_view n, float& v) override { Put(n, static_cast<double>(v)); }
  void Field(std::string_view n, double& v) override { Put(n, v); }
  void Field(std::string_view n, std::string& v) override { Put(n, v); }
  void Field(std::string_view n, std::vector<bool>& v) override { PutList(n, v); }
  void Field(std::string_view n, std::vector<std::int32_t>& v) override { PutList(n, v); }
  void Field(std::string_view n, std::vector<std::int64_t>& v) override { PutList(n, v); }
  void Field(std::string_view n, std::vector<float>& v) override {
    ordered_json a = ordered_json::array();
    for (float f : v) a.push_back(static_cast<double>(f));
    out[std::string(n)] = std::move(a);
  }
  void Field(std::string_view n, std::vector<double>& v) override { PutList(n, v); }
  void Field(std::string_view n, std::vector<std::string>& v) override { PutList(n, v); }
  void Field(std::string_view n, Record& v) override { out[std::string(n)] = Write(v); }
  void Field(std::string_view n, RecordList& v) override {
    ordered_json a = ordered_json::array();
    for (std::size_t i = 0; i < v.size(); ++i) a.push_back(Write(v.at(i)));
    out[std::string(n)] = std::move(a);
  }

  static ordered_json Write(Record& r) {
    JsonWriter w;
    r.VisitFields(w);
    return std::move(w.out);
  }

 private:
  template <class T>
  void Put(std::string_view n, const T& v) { out[std::string(n)] = v; }
  template <class T>
  void PutList(std::string_view n, const std::vector<T>& v) {
    ordered_json a = ordered_json::array();
    for (const auto& e : v) a.push_back(static_cast<T>(e));
    out[std::string(n)] = std::move(a);
  }
};

// Converts one JSON value to a field's type, or says why it cannot.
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
template <class Real>
  requires std::is_floating_point_v<Real>
bool Convert(const json& j, Real& out) {
  if (!j.is_number()) return false;
  out = static_cast<Real>(j.get<double>());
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
  else if constexpr (std::is_floating_point_v<T>) return "a number";
  else return "a text";
}

// Walks a record against a JSON object twice: first only checking every
// present key, then applying, so a bad value never leaves a half-read record.
class JsonReader final : public FieldVisitor {
 public:
  JsonReader(const json& object, bool apply, std::string path)
      : object_(object), apply_(apply), path_(std::move(path)) {}

  std::string error;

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
    if (!j->is_object()) return Fail(n, "expected an object");
    Nested(*j, v, Path(n));
  }

  void Field(std::string_view n, RecordList& v) override {
    const json* j = Find(n);
    if (!j) return;
    if (!j->is_array()) return Fail(n, "expected an array of objects");
    if (apply_) v.Reset(j->size());
    std::unique_ptr<Record> scratch = apply_ ? nullptr : v.MakeItem();
    for (std::size_t i = 0; i < j->size() && error.empty(); ++i) {
      const json& item = (*j)[i];
      const std::string itemPath = Path(n) + "[" + std::to_string(i) + "]";
      if (!item.is_object()) {
        error = itemPath + ": expected an object";
        return;
      }
      Nested(item, apply_ ? v.at(i) : *scratch, itemPath);
    }
  }

 private:
  const json* Find(std::string_view n) const {
    if (!error.empty()) return nullptr;
    auto it = object_.find(n);
    return it == object_.end() ? nullptr : &*it;
  }
  std::string Path(std::string_view n) const { return path_.empty() ? std::string(n) : path_ + "." + std::string(n); }
  void Fail(std::string_view n, std::string_view what) { error = Path(n) + ": " + std::string(what); }

  void Nested(const json& j, Record& r, std::string path) {
    JsonReader inner(j, apply_, std::move(path));
    r.VisitFields(inner);
    if (!inner.error.empty()) error = std::move(inner.error);
  }

  template <class T>
  void Scalar(std::string_view n, T& v) {
    const json* j = Find(n);
    if (!j) return;
    T parsed{};
    if (!Convert(*j, parsed)) return Fail(n, std::string("expected ") + KindName<T>());
    if (apply_) v = std::move(parsed);
  }

  template <class T>
  void List(std::string_view n, std::vector<T>& v) {
    const json* j = Find(n);
    if (!j) return;
    if (!j->is_array()) return Fail(n, "expected an array");
    std::vector<T> parsed;
    parsed.reserve(j->size());
    for (const json& e : *j) {
      T item{};
      if (!Convert(e, item)) return Fail(n, std::string("expected an array of ") + KindName<T>());
      parsed.push_back(std::move(item));
    }
    if (apply_) v = std::move(parsed);
  }

  const json& object_;
  bool apply_;
  std::string path_;
};

}  // namespace

std::string WriteRecordJson(const Record& record) {
  // The writer only reads the fields; VisitFields is shared with the reader.
  return JsonWriter::Write(const_cast<Record&>(record)).dump();
}

RecordReadResult ReadRecordJson(std::string_view text, Record& record) {
  json parsed = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return {"not valid JSON"};
  if (!parsed.is_object()) return {"expected a JSON object"};
  JsonReader check(parsed, /*apply=*/false, "");
  record.VisitFields(check);
  if (!check.error.empty()) return {std::move(check.error)};
  JsonReader apply(parsed, /*apply=*/true, "");
  record.VisitFields(apply);
  return {};
}

}  // namespace engine
