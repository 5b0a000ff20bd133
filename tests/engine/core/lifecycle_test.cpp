// The order in which the frame loop calls a component, across creation,
// activation, deactivation inside callbacks, destruction and scene changes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/ref.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_app.h"

namespace {

using engine::Component;
using engine::Context;
using engine::GameObject;
using Log = std::vector<std::string>;

// Writes every callback it gets into a shared log, and can run a hook inside one.
class Recorder : public Component {
 public:
  // The log is held by reference and must outlive the component, which still writes OnDestroy when
  // the app shuts down.
  Recorder(Log& log, std::string label) : log_(log), label_(std::move(label)) {}

  // Set by a case after AddComponent; an empty hook is skipped. The recorder passes itself in, so
  // the hook can act on its own object in the middle of a callback.
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onEnable;

  void Awake() override { Write("Awake"); }
  void OnEnable() override {
    // Written before the hook runs, so callbacks the hook sets off appear after this entry. With a
    // hook that deactivates the object the log reads OnEnable, OnDisable.
    Write("OnEnable");
    if (onEnable) onEnable(*this);
  }
  void Start() override { Write("Start"); }
  void FixedUpdate() override { Write("FixedUpdate"); }
  void Update() override {
    Write("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Write("LateUpdate"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }

 private:
  void Write(const char* what) { log_.push_back(label_ + "." + what); }
  Log& log_;
  std::string label_;
};

// Fixed steps are 0.02 s and frames 1/60 s, so not every frame has one; these
// tests look at the other phases.
Log WithoutFixed(const Log& log) {
  Log out;
  for (const auto& line : log)
    if (line.find("FixedUpdate") == std::string::npos) out.push_back(line);
  return out;
}

// One scenario: run drives the app and may add its own markers to the log, and expected is the
// whole log afterwards, without the fixed steps.
struct LifecycleCase {
  const char* name;
  std::function<void(nembrix::testing::TestApp&, Log&)> run;
  Log expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, MatchesTheEngineOrder) {
  Log log;  // outlives the app, whose shutdown still logs
  nembrix::testing::TestApp t;
  GetParam().run(t, log);
  EXPECT_EQ(WithoutFixed(log), GetParam().expected);
}

// The app parameter of these lambdas is a deduced type, so member templates reached through it
// need the template keyword. Markers starting with "--" split a log into before and after, which
// shows whether a callback ran at once or waited for a frame.
const LifecycleCase kCases[] = {
    {"CreatedActive",
     [](auto& t, Log& log) {
       // Outside a scene builder, Awake and OnEnable run inside AddComponent, before the marker;
       // Start waits for the next frame.
       t.ctx().CreateGameObject("a").template AddComponent<Recorder>(log, "a");
       log.push_back("--frame");
       t.step(1);
     },
     {"a.Awake", "a.OnEnable", "--frame", "a.Start", "a.Update", "a.LateUpdate"}},
    {"CreatedInactiveWaitsForActivation",
     [](auto& t, Log& log) {
       GameObject& go = t.ctx().CreateGameObject("a");
       // Switched off before the component is added, as AddComponent on an active object would
       // wake it at once. The frame stepped while inactive must log nothing.
       go.SetActive(false);
       go.template AddComponent<Recorder>(log, "a");
       t.step(1);
       log.push_back("--activate");
       go.SetActive(true);
       t.step(1);
     },
     {"--activate", "a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
    {"ChildOfInactiveParentAwakesWithIt",
     [](auto& t, Log& log) {
       GameObject& parent = t.ctx().CreateGameObject("p");
       parent.SetActive(false);
       GameObject& child = t.ctx().CreateGameObject("c", &parent.transform());
       child.template AddComponent<Recorder>(log, "c");
       // The child's component was added first, yet the parent's wakes first: the order follows
       // the hierarchy and not the order of adding. Each object also finishes Awake and OnEnable
       // before the next begins.
       parent.template AddComponent<Recorder>(log, "p");
       log.push_back("--activate");
       parent.SetActive(true);
     },
     {"--activate", "p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}},
    {"DeactivatedInsideUpdate",
     [](auto& t, Log& log) {
       auto& r = t.ctx().CreateGameObject("a").template AddComponent<Recorder>(log, "a");
       t.step(1);
       // Drops the entries of waking and of the first frame, so the expected log starts with the
       // Update that runs the hook.
       log.clear();
       // OnDisable runs inside this call. The object then gets no LateUpdate in the same frame and
       // nothing at all in the second one.
       r.onUpdate = [](Recorder& self) { self.gameObject().SetActive(false); };
       t.step(2);
     },
     {"a.Update", "a.OnDisable"}},
    {"DeactivatedInsideItsOwnOnEnable",
     [](auto& t, Log& log) {
       GameObject& go = t.ctx().CreateGameObject("a");
       go.SetActive(false);
       auto& r = go.template AddComponent<Recorder>(log, "a");
       // The hook undoes the activation while it is still under way. OnDisable must follow as the
       // pair of OnEnable, and Start must not run in the frame after.
       r.onEnable = [](Recorder& self) { self.gameObject().SetActive(false); };
       go.SetActive(true);
       t.step(1);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable"}},
    {"DestroyedDuringUpdateGoesAtTheEndOfTheFrame",
     [](auto& t, Log& log) {
       auto& a = t.ctx().CreateGameObject("a").template AddComponent<Recorder>(log, "a");
       t.ctx().CreateGameObject("b").template AddComponent<Recorder>(log, "b");
       t.step(1);
       log.clear();
       // After this call a is skipped by LateUpdate, while b finishes its frame. Only then do a's
       // OnDisable and OnDestroy run, and the second frame has b alone.
       a.onUpdate = [](Recorder& self) { self.context().Destroy(self.gameObject()); };
       t.step(2);
     },
     {"a.Update", "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy", "b.Update", "b.LateUpdate"}},
    {"DisabledComponentStartsOnlyWhenEnabled",
     [](auto& t, Log& log) {
       auto& a = t.ctx().CreateGameObject("a").template AddComponent<Recorder>(log, "a");
       // Waking has already enabled the component, so this logs OnDisable. Start is held back
       // through the disabled frame and runs once, just before the first Update after enabling.
       a.SetEnabled(false);
       t.step(1);
       log.push_back("--enable");
       a.SetEnabled(true);
       t.step(1);
     },
     {"a.Awake", "a.OnEnable", "a.OnDisable", "--enable", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}},
    {"SceneChangeKeepsDontDestroyOnLoad",
     [](auto& t, Log& log) {
       Context& ctx = t.ctx();
       // The builder runs when the scene loads, not here, so the log it captures by reference must
       // still exist then.
       ctx.scenes().Register("A", [&log](Context& c) {
         c.CreateGameObject("a").AddComponent<Recorder>(log, "a");
         GameObject& keep = c.CreateGameObject("keep");
         keep.AddComponent<Recorder>(log, "keep");
         c.DontDestroyOnLoad(keep);
       });
       ctx.scenes().Register("B", [&log](Context& c) { c.CreateGameObject("b").AddComponent<Recorder>(log, "b"); });
       ctx.scenes().LoadScene("A");
       // The first frame ends with the load of A and the second runs its Start calls, so neither
       // shows up after the clear below.
       t.step(2);
       log.clear();
       // Only a request: the current frame still runs Update and LateUpdate for the old scene.
       // After that a is disabled and destroyed, keep gets no callback, and b wakes. In the next
       // frame b starts before any Update, and keep, the older of the two, updates first.
       ctx.scenes().LoadScene("B");
       t.step(1);  // the load happens at the end of this frame
       log.push_back("--after load");
       t.step(1);
     },
     {"a.Update", "keep.Update", "a.LateUpdate", "keep.LateUpdate", "a.OnDisable", "a.OnDestroy", "b.Awake",
      "b.OnEnable", "--after load", "b.Start", "keep.Update", "b.Update", "keep.LateUpdate", "b.LateUpdate"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lifecycle, FixedUpdateRunsOncePerFixedStep) {
  Log log;  // outlives the app, whose shutdown still logs
  nembrix::testing::TestApp t;
  t.ctx().CreateGameObject("a").AddComponent<Recorder>(log, "a");
  t.advance(1.0);  // 60 frames of 1/60 s hold 49 whole 0.02 s steps (the first frame has no time)
  // 59 frames with a delta make 59/60 s, about 0.983 s; divided by 0.02 s that is 49.17, so 49
  // steps have run and the rest waits for a later frame.
  const auto fixed = std::count(log.begin(), log.end(), "a.FixedUpdate");
  EXPECT_EQ(fixed, 49);
}

TEST(Lifecycle, ReferencesReadNullOnceTheObjectIsGone) {
  Log log;
  nembrix::testing::TestApp t;
  GameObject& go = t.ctx().CreateGameObject("a");
  engine::Ref<Recorder> component = &go.AddComponent<Recorder>(log, "a");
  // Taken from the object itself, while the one above refers to a component on it; destroying the
  // object must clear both.
  engine::Ref<GameObject> object = go;
  t.ctx().Destroy(go);
  EXPECT_TRUE(object) << "destroy takes effect at the end of the frame";
  t.step(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  // A new object reusing the slot is not the old one.
  GameObject& other = t.ctx().CreateGameObject("b");
  EXPECT_FALSE(object);
  EXPECT_NE(object.get(), &other);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  nembrix::testing::TestApp t;
  engine::Ref<GameObject> go = t.ctx().CreateGameObject("a");
  t.ctx().Destroy(*go, 0.5f);
  // At 1/60 s a frame this is 27 frames, the first without a delta, so about 0.43 s of game time
  // has passed. The 6 frames added below bring it to about 0.53 s, past the 0.5 s delay.
  t.advance(0.45);
  EXPECT_TRUE(go);
  t.advance(0.1);
  EXPECT_FALSE(go);
}

TEST(Lifecycle, ApplicationEventsReachEveryAwakeComponentOfActiveObjects) {
  struct Listener : Component {
    std::vector<std::string>* seen;
    explicit Listener(std::vector<std::string>& s) : seen(&s) {}
    void OnApplicationPause(bool p) override { seen->push_back(name() + (p ? ".pause" : ".resume")); }
    void OnApplicationQuit() override { seen->push_back(name() + ".quit"); }
  };
  // Declared before the app, so it is still there for anything a listener writes during shutdown.
  std::vector<std::string> seen;
  nembrix::testing::TestApp t;
  t.ctx().CreateGameObject("on").AddComponent<Listener>(seen);
  GameObject& off = t.ctx().CreateGameObject("off");
  off.AddComponent<Listener>(seen);
  // The component woke when it was added, so being awake is not enough: events skip it because its
  // object is inactive.
  off.SetActive(false);
  t.app().SetPaused(true);
  t.app().SetPaused(false);
  t.app().Quit();
  // A second Quit must not reach the components again; the expected list holds a single quit.
  t.app().Quit();
  EXPECT_EQ(seen, (std::vector<std::string>{"on.pause", "on.resume", "on.quit"}));
}

}  // namespace

namespace {

// What a scene builder sets after AddComponent is in place before Awake, as
// an editor's settings would be.
class Configured : public Component {
 public:
  Configured(Log& log) : log_(log) {}
  int setting = 0;
  engine::Ref<Configured> peer;
  void Awake() override {
    // Logs the values as they are when Awake runs, which shows whether the builder had finished
    // setting them.
    log_.push_back(name() + ".Awake setting=" + std::to_string(setting) + (peer ? " peer" : ""));
  }
  void OnEnable() override { log_.push_back(name() + ".OnEnable"); }

 private:
  Log& log_;
};

TEST(Lifecycle, SceneBuildersWireObjectsBeforeAnyAwakes) {
  Log log;
  nembrix::testing::TestApp t;
  t.ctx().scenes().Register("S", [&log](Context& c) {
    auto& a = c.CreateGameObject("a").AddComponent<Configured>(log);
    auto& b = c.CreateGameObject("b", &a.transform()).AddComponent<Configured>(log);
    auto& hidden = c.CreateGameObject("hidden").AddComponent<Configured>(log);
    // Set after AddComponent has returned. The expected "setting=1 peer" is only possible because
    // waking waits until the whole builder is done; a points to b, which is created after it.
    a.setting = 1;
    a.peer = &b;
    b.setting = 2;
    // Deactivated before the wake that follows the builder, so hidden gets neither Awake nor
    // OnEnable.
    hidden.gameObject().SetActive(false);
    log.push_back("built");
  });
  t.ctx().scenes().LoadScene("S");
  t.step(1);
  EXPECT_EQ(log, (Log{"built", "a.Awake setting=1 peer", "a.OnEnable", "b.Awake setting=2", "b.OnEnable"}));
}

TEST(Lifecycle, InstantiatedPrefabsWakeUnderTheirNewParent) {
  Log log;
  nembrix::testing::TestApp t;
  t.ctx().prefabs().Register("P", [&log](Context& c) -> GameObject& {
    auto& p = c.CreateGameObject("p");
    // As in a scene builder, waking waits: the setting made after AddComponent is already 7 in
    // Awake.
    p.AddComponent<Configured>(log).setting = 7;
    return p;
  });
  GameObject& parent = t.ctx().CreateGameObject("parent");
  parent.SetActive(false);
  // The new parent must be in place before the instance is considered for waking. Were the prefab
  // woken first and moved afterwards, the log would not be empty here.
  GameObject& p = t.ctx().Instantiate("P", &parent.transform());
  EXPECT_TRUE(log.empty()) << "an inactive parent keeps it asleep";
  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"p.Awake setting=7", "p.OnEnable"}));
  EXPECT_TRUE(p.activeInHierarchy());
}

}  // namespace
