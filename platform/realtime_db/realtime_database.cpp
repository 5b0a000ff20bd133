/*
 * Keeps one JSON document in memory and turns '/'-paths into JSON pointers to reach into it.
 * Writes and pushes change the tree at once. Read results and change notices are made into text at
 * once too, but wait in calls_ until PreUpdate, so a callback gets the value as it stood when it
 * was queued, whatever was written since.
 */
#include "platform/realtime_db/realtime_database.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/context.h"

namespace platform {

struct RealtimeDatabase::Tree {
  nlohmann::json root = nlohmann::json::object();

  // Empty parts are dropped, so "/a//b/" and "a/b" both give "/a/b", and an empty path gives the
  // root.
  static nlohmann::json::json_pointer Pointer(std::string_view path) {
    std::string p;
    std::size_t start = 0;
    while (start <= path.size()) {
      const auto end = std::min(path.find('/', start), path.size());
      if (end > start) {
        // "a~b" becomes "a~0b"; the step of 2 passes the escape just written, whose own '~' would
        // otherwise be found again without end.
        std::string part(path.substr(start, end - start));
        // Escape the pointer's own special characters so a key stays one key.
        for (std::size_t i = 0; (i = part.find('~', i)) != std::string::npos; i += 2) part.replace(i, 1, "~0");
        p += "/" + part;
      }
      start = end + 1;
    }
    return nlohmann::json::json_pointer(p);
  }
  const nlohmann::json* Find(std::string_view path) const {
    // The check comes first because at() throws for a path that is not there.
    const auto ptr = Pointer(path);
    return root.contains(ptr) ? &root.at(ptr) : nullptr;
  }
};

RealtimeDatabase::RealtimeDatabase(engine::Context& context)
    : Subsystem(context), tree_(std::make_unique<Tree>()) {}

RealtimeDatabase::~RealtimeDatabase() = default;

bool RealtimeDatabase::SetValue(std::string_view path, std::string_view json) {
  auto value = nlohmann::json::parse(json, nullptr, false);
  if (value.is_discarded()) return false;
  tree_->root[Tree::Pointer(path)] = std::move(value);
  // Both sides are compared in pointer form, so spelling does not matter. The added "/" keeps a
  // write to "/scores2" from reaching a listener on "/scores", while "/scores/x" does.
  const std::string written = Tree::Pointer(path).to_string();
  for (const auto& listener : listeners_) {
    const std::string at = Tree::Pointer(listener.first).to_string();
    if (written == at || written.starts_with(at + "/")) {
      // The listener gets the whole value at its own path, not just the part written.
      const nlohmann::json* now = tree_->Find(listener.first);
      calls_.At(context().time.unscaledTime,
                [changed = listener.second, text = now ? now->dump() : "null"] { changed(text); });
    }
  }
  return true;
}

void RealtimeDatabase::GetValue(std::string_view path, std::function<void(std::optional<std::string>)> done) {
  const nlohmann::json* value = tree_->Find(path);
  std::optional<std::string> text = value ? std::optional(value->dump()) : std::nullopt;
  calls_.At(context().time.unscaledTime, [done = std::move(done), text] { done(text); });
}

void RealtimeDatabase::GetChildrenOrderedByValue(
    std::string_view path, std::function<void(std::vector<std::pair<std::string, std::string>>)> done) {
  std::vector<std::pair<std::string, nlohmann::json>> children;
  if (const nlohmann::json* node = tree_->Find(path); node && node->is_object())
    for (const auto& [key, value] : node->items()) children.emplace_back(key, value);
  // Equal values stay in key order: a=3, b=1, c=3 comes out as b, a, c.
  std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& [key, value] : children) out.emplace_back(key, value.dump());
  calls_.At(context().time.unscaledTime, [done = std::move(done), out = std::move(out)] { done(out); });
}

std::string RealtimeDatabase::Push(std::string_view path) {
  // Zero padding makes keys sort in the order they were made, "-N00000001" first, as long as the
  // count fits eight digits.
  std::string key = fmt::format("-N{:08d}", ++pushed_);
  tree_->root[Tree::Pointer(std::string(path) + "/" + key)] = nlohmann::json::object();
  return key;
}

void RealtimeDatabase::Listen(std::string_view path, std::function<void(const std::string&)> changed) {
  listeners_.emplace_back(std::string(path), std::move(changed));
}

void RealtimeDatabase::PreUpdate() { calls_.Run(context().time.unscaledTime); }

}  // namespace platform
