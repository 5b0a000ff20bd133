#pragma once
// Bases through which the game's managers are found by type.
//
// SingletonComponent: a manager placed in a scene. Its creation hook makes it
// the instance (a later object of the kind replaces an earlier one, and
// nothing is destroyed) and, with `isDontDestroy`, keeps it across scenes.
// Singleton: a manager found in the loaded scenes, or created on first use.

#include <string>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/context.h"
#include "engine/core/ref.h"

namespace game {

/// `Base`: the component class the manager is (a shared view base, say).
template <class T, class Base = engine::Component>
class SingletonComponent : public Base {
 public:
  /// The current object of this kind; null before the first one and after it is destroyed.
  static inline engine::Ref<T> instance;
  /// True while `instance` is present.
  static bool Exists() { return instance.exists(); }

  /// Scene setting: the object survives scene changes.
  bool isDontDestroy = false;

  /// The creation hook; derived managers do their set-up in OnEnable or Start.
  void Awake() final {
    instance = static_cast<T*>(this);
    if (isDontDestroy) this->context().DontDestroyOnLoad(this->gameObject());
  }
};

namespace detail {
/// The readable, namespace-qualified name of a type.
std::string TypeName(const std::type_info& type);
}  // namespace detail

template <class T>
class Singleton : public engine::Component {
 public:
  /// The object: the kept one, else one found in the loaded scenes, else a new
  /// object named after the type with " (Singleton)" appended.
  static T& Ins(engine::Context& context) {
    if (T* kept = m_Ins.get()) return *kept;
    if (T* found = context.FindObjectOfType<T>()) {
      m_Ins = found;
      return *found;
    }
    T& created = context.CreateGameObject(detail::TypeName(typeid(T)) + " (Singleton)").template AddComponent<T>();
    m_Ins = &created;
    return created;
  }
  static T& Instance(engine::Context& context) { return Ins(context); }

 private:
  static inline engine::Ref<T> m_Ins;
};

}  // namespace game
