#pragma once
// An undoable board unit: it snapshots itself before every move and takes the
// last snapshot back on undo. Each unit keeps its own stack.

#include <concepts>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class IBaseUnitUndo {
 public:
  /// Pushes a snapshot of the unit's present state.
  virtual void AddDataUndo() = 0;
  /// Pops the last snapshot and restores it; nothing when there is none.
  virtual void UnDo() = 0;

 protected:
  ~IBaseUnitUndo() = default;
};

/// A unit of the undo history, used only while its object exists.
class UndoUnitRef {
 public:
  template <class T>
    requires std::derived_from<T, engine::Component> && std::derived_from<T, IBaseUnitUndo>
  UndoUnitRef(T& unit) : object_(&unit), unit_(&unit) {}  // NOLINT: any unit component converts

  /// The unit, or null once its object is gone.
  IBaseUnitUndo* get() const { return object_ ? unit_ : nullptr; }
  /// Both name the same object.
  bool operator==(const UndoUnitRef& other) const { return object_.id() == other.object_.id(); }

 private:
  engine::Ref<engine::Component> object_;
  IBaseUnitUndo* unit_;
};

}  // namespace game
