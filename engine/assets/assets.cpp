/*
 * Finds asset files by name, reads them from disk and shares the text among the callers of one
 * address. Load only notes the request in loads_ and pending_; PreUpdate of a later frame does the
 * reading through Complete. The index of files is built when an address is first looked for and
 * rebuilt on each miss. A load released while still pending completes all the same, since pending_
 * keeps it alive.
 */
#include "engine/assets/assets.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/context.h"
#include "engine/util/log.h"

namespace engine {
namespace {

// An operation with nothing to do, finished by the subsystem a frame later.
class NoOpOperation final : public AsyncOperation {
 public:
  void Done() { Finish(); }
};

bool IsAssetFile(const std::filesystem::path& p) {
  const auto ext = p.extension();
  return ext == ".json" || ext == ".txt";
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

}  // namespace

Assets::Assets(Context& context, AssetsDef def) : Subsystem(context), root_(std::move(def.root)) {}

void Assets::Index() {
  index_.clear();
  std::error_code ec;
  const auto resources = root_ / "Resources";
  for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const auto& path = it->path();
    // Resources are read by name through LoadResource, so the walk neither enters the folder nor
    // gives its files addresses.
    if (path == resources) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(ec) || !IsAssetFile(path)) continue;
    // The first file met keeps the address, and the walk's order is not specified, so stems must
    // be unique across folders and across .json and .txt.
    auto [at, added] = index_.emplace(path.stem().string(), path);
    if (!added) log::Error("Asset address {} is used twice: {} and {}", at->first, at->second.string(), path.string());
  }
}

std::int64_t Assets::RequestFrame() const {
  const std::int64_t frame = context().time.frameCount;
  // Between frames the count already names the frame to come. A request between frames 10 and 11
  // reads 11 and is stamped 10, so PreUpdate of frame 11 takes it; one made inside frame 11 waits
  // for 12.
  return inFrame_ ? frame : frame - 1;
}

std::shared_ptr<AssetLoad> Assets::Load(std::string_view address) {
  if (auto it = loads_.find(address); it != loads_.end()) {
    ++it->second->holders_;
    return it->second;
  }
  auto load = std::make_shared<AssetLoad>(std::string(address));
  load->requestedFrame_ = RequestFrame();
  load->holders_ = 1;
  loads_.emplace(std::string(address), load);
  pending_.push_back(load);
  return load;
}

void Assets::Release(std::string_view address) {
  auto it = loads_.find(address);
  if (it == loads_.end()) return;
  if (--it->second->holders_ <= 0) loads_.erase(it);
}

std::optional<std::string> Assets::LoadResource(std::string_view name) const {
  for (const char* ext : {".json", ".txt"})
    if (auto text = ReadText(root_ / "Resources" / (std::string(name) + ext))) return text;
  return std::nullopt;
}

std::shared_ptr<AsyncOperation> Assets::CheckForCatalogUpdates() {
  auto op = std::make_shared<NoOpOperation>();
  pendingNoOps_.emplace_back(RequestFrame(), op);
  return op;
}

std::shared_ptr<AsyncOperation> Assets::UpdateCatalogs() { return CheckForCatalogUpdates(); }

void Assets::Complete(AssetLoad& load) {
  auto path = index_.find(load.address_);
  if (path == index_.end()) {
    Index();  // a file may have appeared since the last look
    path = index_.find(load.address_);
  }
  std::string error;
  std::optional<std::string> text;
  if (path == index_.end()) error = "no asset at this address under " + root_.string();
  else if (!(text = ReadText(path->second))) error = "cannot read " + path->second.string();
  else if (path->second.extension() == ".json" && !nlohmann::json::accept(*text))
    error = path->second.string() + " is not valid JSON";

  // Only this very load is dropped: its address may have been released and asked for again, and
  // the newer load must stay.
  if (!error.empty()) {
    // Failures are not kept: the next Load of this address tries again.
    if (auto it = loads_.find(load.address_); it != loads_.end() && it->second.get() == &load) loads_.erase(it);
    // A missing address is an answer the caller handles (a fallback, an optional preload);
    // a file that is there but unreadable is an error.
    if (path == index_.end()) log::Debug("Asset {}: {}", load.address_, error);
    else log::Error("Asset {}: {}", load.address_, error);
    load.Fail(std::move(error));
    return;
  }
  // Set before Finish, so that an operation seen as finished already has its text.
  load.text_ = std::move(*text);
  load.Finish();
}

void Assets::PreUpdate() {
  const std::int64_t frame = context().time.frameCount;
  std::vector<std::shared_ptr<AssetLoad>> due;
  // Due loads leave pending_ before they complete, so a Load made while one completes can add to
  // the list without disturbing this pass; due also keeps a load alive when Complete drops it from
  // loads_.
  std::erase_if(pending_, [&](auto& load) {
    if (load->requestedFrame_ >= frame) return false;
    due.push_back(std::move(load));
    return true;
  });
  for (auto& load : due) Complete(*load);

  std::vector<std::shared_ptr<AsyncOperation>> noOps;
  std::erase_if(pendingNoOps_, [&](auto& entry) {
    if (entry.first >= frame) return false;
    noOps.push_back(std::move(entry.second));
    return true;
  });
  // The cast holds because CheckForCatalogUpdates puts in nothing but NoOpOperation.
  for (auto& op : noOps) static_cast<NoOpOperation&>(*op).Done();
}

}  // namespace engine
