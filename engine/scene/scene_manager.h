#pragma once
// Named scenes built by C++ builder functions (what an editor would have
// placed), loaded as a whole replacement of the active scene.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/fwd.h"
#include "engine/util/async_operation.h"
#include "engine/util/event.h"

namespace engine {

/// A scene load in progress. Progress stops at 0.9 while activation is held.
class SceneLoadOperation : public AsyncOperation {
 public:
  explicit SceneLoadOperation(std::string scene) : sceneName(std::move(scene)) {}
  /// When false, the load waits at 0.9 until it is set true.
  bool allowSceneActivation = true;
  const std::string sceneName;

 private:
  friend class SceneManager;
  int framesWaited = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void(Context&)>;

  explicit SceneManager(Context& context);

  /// Registers a scene under its name; a later registration replaces it.
  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const;

  Scene activeScene() const { return active_; }
  /// The scene that keeps objects across loads.
  Scene dontDestroyOnLoadScene() const { return persistent_; }
  std::string_view NameOf(Scene scene) const;

  /// Replaces the active scene at the end of this frame; unknown names are logged and ignored.
  void LoadScene(std::string_view name);
  /// Loads over the next frames; activation can be held with allowSceneActivation.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
  /// Loads the active scene again.
  void ReloadActiveScene();

  /// Raised after a load with (previous, new) active scene.
  Event<Scene, Scene> activeSceneChanged;

  /// Root objects of a scene in sibling order.
  std::vector<Transform*>& RootsOf(Scene scene);
  /// Every scene with objects, the persistent one last.
  std::vector<Scene> LoadedScenes() const;
  /// Frame loop: advances pending loads; runs after the destroys of the frame.
  void ProcessPendingLoads();

 private:
  struct SceneData {
    Scene scene;
    std::string name;
    std::vector<Transform*> roots;
  };
  struct Registered {
    std::string name;
    Builder builder;
  };

  SceneData* DataOf(Scene scene);
  const SceneData* DataOf(Scene scene) const;
  const Registered* FindRegistered(std::string_view name) const;
  void Activate(const Registered& reg);

  Context& context_;
  std::vector<Registered> registered_;
  std::vector<SceneData> scenes_;
  std::vector<std::shared_ptr<SceneLoadOperation>> pending_;
  Scene active_;
  Scene persistent_;
  int lastHandle_ = 0;
};

}  // namespace engine
