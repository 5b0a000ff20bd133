/*
 * Walks a record's field list and corrects the bounded fields in place, leaving the rest alone.
 * KeepFieldsInBounds starts one visitor at the top; each nested record or list entry gets a
 * visitor of its own with a longer path, and they all add to the one list of changes that is
 * returned, in the order visited.
 */
#include "engine/records/record_bounds.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/records/field_path.h"

namespace engine {
namespace {

// Only bounded fields and the records that may hold them are looked at.
class BoundsKeeper final : public FieldVisitor {
 public:
  BoundsKeeper(std::string path, std::vector<std::string>& changes) : path_(std::move(path)), changes_(changes) {}

  void Field(std::string_view n, std::int32_t& v, Range range) override {
    // std::clamp needs min <= max, as Range asks. With Range{0, 7}, a 9 becomes 7 and a 4 returns
    // early without a line.
    const std::int32_t kept = std::clamp(v, range.min, range.max);
    if (kept == v) return;
    changes_.push_back(fmt::format("{} is {}, out of its range; set to {}", FieldPath(path_, n), v, kept));
    v = kept;
  }
  void Field(std::string_view n, std::vector<bool>& v, MinLength length) override { Pad(n, v, length); }
  void Field(std::string_view n, std::vector<std::int32_t>& v, MinLength length) override { Pad(n, v, length); }

  void Field(std::string_view n, Record& v) override { Keep(v, FieldPath(path_, n)); }
  void Field(std::string_view n, RecordList& v) override {
    const std::string path = FieldPath(path_, n);
    for (std::size_t i = 0; i < v.size(); ++i) Keep(v.at(i), ItemPath(path, i));
  }

  // Plain fields reach these empty bodies, which the pure virtual base requires; bounded ones are
  // caught by the overrides above.
  void Field(std::string_view, bool&) override {}
  void Field(std::string_view, std::int32_t&) override {}
  void Field(std::string_view, std::int64_t&) override {}
  void Field(std::string_view, float&) override {}
  void Field(std::string_view, double&) override {}
  void Field(std::string_view, std::string&) override {}
  void Field(std::string_view, std::vector<bool>&) override {}
  void Field(std::string_view, std::vector<std::int32_t>&) override {}
  void Field(std::string_view, std::vector<std::int64_t>&) override {}
  void Field(std::string_view, std::vector<float>&) override {}
  void Field(std::string_view, std::vector<double>&) override {}
  void Field(std::string_view, std::vector<std::string>&) override {}

 private:
  void Keep(Record& r, std::string path) {
    BoundsKeeper inner(std::move(path), changes_);
    r.VisitFields(inner);
  }

  template <class T>
  void Pad(std::string_view n, std::vector<T>& v, MinLength length) {
    if (v.size() >= length.entries) return;
    changes_.push_back(fmt::format("{} has {} entries; padded to {}", FieldPath(path_, n), v.size(), length.entries));
    // T{} is false or 0, and entries already there keep their values.
    v.resize(length.entries, T{});
  }

  std::string path_;
  std::vector<std::string>& changes_;
};

}  // namespace

std::vector<std::string> KeepFieldsInBounds(Record& record) {
  std::vector<std::string> changes;
  // An empty path makes top-level names come out bare: "level", not ".level".
  BoundsKeeper keeper({}, changes);
  record.VisitFields(keeper);
  return changes;
}

}  // namespace engine
