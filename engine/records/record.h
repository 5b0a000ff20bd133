#pragma once
// A record lists its fields once, in declaration order, through a visitor:
//
//   struct Profile : engine::Record {
//     std::int32_t level = 0;
//     std::string name;
//     void VisitFields(engine::FieldVisitor& v) override {
//       v.Field("level", level);
//       v.Field("name", name);
//     }
//   };
//
// Writers and readers (engine/records/record_json.h) both walk that one list,
// so the stored keys can never drift from the fields. A field whose users
// rely on a range, or a list they index up to a fixed length, says so where
// it is listed:
//
//     v.Field("day", day, engine::Range{0, 7});
//     v.Field("chests", chests, engine::MinLength{5});
//
// Reading and writing ignore those bounds (a stored value out of range still
// reads); KeepFieldsInBounds (engine/records/record_bounds.h) applies them.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/fwd.h"

namespace engine {

/// The values an integer field may hold, both ends included (min <= max).
struct Range {
  std::int32_t min = std::numeric_limits<std::int32_t>::min();
  std::int32_t max = std::numeric_limits<std::int32_t>::max();
};

/// The fewest entries a list may hold: its users index it up to that length.
struct MinLength {
  std::size_t entries = 0;
};

/// A plain data record whose fields are listed by VisitFields.
class Record {
 public:
  virtual ~Record() = default;
  /// Calls `v.Field(name, member)` once per stored field, in declaration order.
  virtual void VisitFields(FieldVisitor& v) = 0;
  /// Lets a derived record default its own comparison of fields.
  bool operator==(const Record&) const = default;
};

/// A list of records of one type, seen without knowing the type.
class RecordList {
 public:
  virtual ~RecordList() = default;
  virtual std::size_t size() const = 0;
  /// Replaces the contents by `count` new (default) records.
  virtual void Reset(std::size_t count) = 0;
  virtual Record& at(std::size_t index) = 0;
  /// A new record of the list's type, outside the list (to check a text against).
  virtual std::unique_ptr<Record> MakeItem() const = 0;
};

/// RecordList over a std::vector of a Record type.
template <class T>
class RecordListOf final : public RecordList {
 public:
  explicit RecordListOf(std::vector<T>& items) : items_(items) {}
  std::size_t size() const override { return items_.size(); }
  void Reset(std::size_t count) override {
    items_.clear();
    items_.resize(count);
  }
  Record& at(std::size_t index) override { return items_[index]; }
  std::unique_ptr<Record> MakeItem() const override { return std::make_unique<T>(); }

 private:
  std::vector<T>& items_;
};

/// Receives a record's fields one by one; one overload per stored kind.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, std::int32_t& value) = 0;
  virtual void Field(std::string_view name, std::int64_t& value) = 0;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, double& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, std::vector<bool>& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::int32_t>& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::int64_t>& value) = 0;
  virtual void Field(std::string_view name, std::vector<float>& value) = 0;
  virtual void Field(std::string_view name, std::vector<double>& value) = 0;
  virtual void Field(std::string_view name, std::vector<std::string>& value) = 0;
  /// A nested record, stored as an object.
  virtual void Field(std::string_view name, Record& value) = 0;
  /// A list of records, stored as an array of objects.
  virtual void Field(std::string_view name, RecordList& value) = 0;

  /// A field with bounds; a visitor that does not hold bounds sees a plain field.
  virtual void Field(std::string_view name, std::int32_t& value, Range) { Field(name, value); }
  virtual void Field(std::string_view name, std::vector<bool>& value, MinLength) { Field(name, value); }
  virtual void Field(std::string_view name, std::vector<std::int32_t>& value, MinLength) { Field(name, value); }

  /// A std::vector of records.
  template <class T>
    requires std::is_base_of_v<Record, T>
  void Field(std::string_view name, std::vector<T>& value) {
    RecordListOf<T> list(value);
    Field(name, static_cast<RecordList&>(list));
  }
};

}  // namespace engine
