#pragma once
// Named sorting layers, drawn in the order they were added ("Default" first).

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::string_view kDefaultSortingLayer = "Default";

class SortingLayers {
 public:
  SortingLayers() : names_{std::string(kDefaultSortingLayer)} {}

  /// Replaces the layers, bottom first; "Default" is kept (first) unless listed.
  void Set(const std::vector<std::string>& bottomToTop);
  /// Adds a layer above the others; an existing name is left where it is.
  void Add(std::string name);
  /// The draw rank of a layer; an unknown name ranks as "Default" (logged once per name).
  int Rank(std::string_view name) const;
  bool Has(std::string_view name) const;
  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
