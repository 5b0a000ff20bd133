/*
 * Keeps a list of scenes with their root objects and swaps the active one for a newly built one.
 * Load requests only queue an operation; ProcessPendingLoads takes them from the front and passes
 * the registered builder to Activate, which destroys the old scene's objects, adds an empty scene
 * and fills it. Handles come from one rising counter, so a replaced scene's handle does not come
 * back.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/util/log.h"

namespace engine {

SceneManager::SceneManager(Context& context) : context_(context) {
  persistent_ = {++lastHandle_};
  scenes_.push_back({persistent_, "DontDestroyOnLoad", {}});
  active_ = {++lastHandle_};
  scenes_.push_back({active_, "Untitled", {}});
}

void SceneManager::Register(std::string name, Builder builder) {
  for (auto& r : registered_)
    if (r.name == name) {
      r.builder = std::move(builder);
      return;
    }
  registered_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::Has(std::string_view name) const { return FindRegistered(name) != nullptr; }

const SceneManager::Registered* SceneManager::FindRegistered(std::string_view name) const {
  for (const auto& r : registered_)
    if (r.name == name) return &r;
  return nullptr;
}

SceneManager::SceneData* SceneManager::DataOf(Scene scene) {
  for (auto& s : scenes_)
    if (s.scene == scene) return &s;
  return nullptr;
}

const SceneManager::SceneData* SceneManager::DataOf(Scene scene) const {
  return const_cast<SceneManager*>(this)->DataOf(scene);
}

std::string_view SceneManager::NameOf(Scene scene) const {
  const SceneData* d = DataOf(scene);
  return d ? std::string_view(d->name) : std::string_view{};
}

std::vector<Transform*>& SceneManager::RootsOf(Scene scene) {
  SceneData* d = DataOf(scene);
  // A handle of a replaced scene gets the active scene's roots instead. The reference points into
  // scenes_, so do not keep it across a load.
  if (!d) d = DataOf(active_);
  return d->roots;
}

std::vector<Scene> SceneManager::LoadedScenes() const {
  std::vector<Scene> out;
  for (const auto& s : scenes_)
    if (s.scene != persistent_) out.push_back(s.scene);
  out.push_back(persistent_);
  return out;
}

void SceneManager::LoadScene(std::string_view name) {
  if (!FindRegistered(name)) {
    log::Error("Scene '{}' is not registered", name);
    return;
  }
  auto op = std::make_shared<SceneLoadOperation>(std::string(name));
  op->framesWaited = 1;  // a plain load replaces the scene at the end of this frame
  pending_.push_back(std::move(op));
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<SceneLoadOperation>(std::string(name));
  if (!FindRegistered(name)) {
    log::Error("Scene '{}' is not registered", name);
    // The caller gets a failed operation rather than null, and it is not queued.
    op->Fail("scene '" + std::string(name) + "' is not registered");
    return op;
  }
  pending_.push_back(op);
  return op;
}

// Until the first load the active scene is "Untitled", so this only logs an error unless a builder
// has that name.
void SceneManager::ReloadActiveScene() { LoadScene(NameOf(active_)); }

void SceneManager::ProcessPendingLoads() {
  // One load at a time, in request order; a held one holds those behind it.
  while (!pending_.empty()) {
    auto op = pending_.front();
    // An async load spends its first call here; a plain load starts at 1 and skips this.
    if (op->framesWaited == 0) {
      op->framesWaited = 1;  // the "loading" frame
      op->SetProgress(0.9f);
      return;
    }
    op->SetProgress(0.9f);
    if (!op->allowSceneActivation) return;
    // Removed before the builder runs, so a load the builder requests joins the queue and this
    // same loop reaches it.
    pending_.erase(pending_.begin());
    const Registered* reg = FindRegistered(op->sceneName);
    if (!reg) {
      op->Fail("scene '" + op->sceneName + "' is not registered");
      continue;
    }
    Activate(*reg);
    op->Finish();
  }
}

void SceneManager::Activate(const Registered& reg) {
  const Scene previous = active_;
  // The old scene keeps its entry while its objects are destroyed, so RootsOf still finds its
  // list.
  context_.DestroyAllNow(previous);
  std::erase_if(scenes_, [&](const SceneData& s) { return s.scene == previous; });
  active_ = {++lastHandle_};
  scenes_.push_back({active_, reg.name, {}});
  const Builder builder = reg.builder;  // the builder may register scenes
  {
    // The block ends the loading scope before listeners hear of the change.
    LoadingScope loading(context_);
    builder(context_);
  }
  activeSceneChanged.Invoke(previous, active_);
}

}  // namespace engine
