/*
 * Keeps an ordered list of unique layer names and turns a name into its position there, which is
 * its draw rank.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

#include "engine/util/log.h"

namespace engine {

void SortingLayers::Set(const std::vector<std::string>& bottomToTop) {
  names_.clear();
  if (std::find(bottomToTop.begin(), bottomToTop.end(), kDefaultSortingLayer) == bottomToTop.end())
    names_.emplace_back(kDefaultSortingLayer);
  for (const auto& name : bottomToTop) Add(name);
}

void SortingLayers::Add(std::string name) {
  if (!Has(name)) names_.push_back(std::move(name));
}

bool SortingLayers::Has(std::string_view name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

int SortingLayers::Rank(std::string_view name) const {
  const auto it = std::find(names_.begin(), names_.end(), name);
  if (it != names_.end()) return static_cast<int>(it - names_.begin());
  if (warned_.insert(std::string(name)).second)
    log::Warning("Unknown sorting layer '{}': drawn as '{}'", name, kDefaultSortingLayer);
  // This recurses once at most: "Default" is in names_ from construction on, and Set puts it back
  // when the new list lacks it.
  return Rank(kDefaultSortingLayer);
}

}  // namespace engine
