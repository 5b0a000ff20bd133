/*
 * Gives each object a slot in one shared table and, on destruction, frees the slot under a new
 * generation, so ids handed out earlier stop matching. Object::Find reads the table through the
 * pointer and size published here.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {

// All objects live on the main thread, so one table serves every context.
struct ObjectRegistry {
  std::vector<Object::Slot> slots{Object::Slot{}};  // slot 0 is the null id
  std::vector<std::uint32_t> free;
  std::size_t live = 0;

  ObjectRegistry() { Publish(); }
  ~ObjectRegistry() {
    Object::slots_ = nullptr;
    Object::slotCount_ = 0;
  }
  void Publish() const {
    Object::slots_ = slots.data();
    Object::slotCount_ = slots.size();
  }
};

namespace {

ObjectRegistry& TheRegistry() {
  static ObjectRegistry registry;
  return registry;
}

}  // namespace

Object::Object() {
  ObjectRegistry& r = TheRegistry();
  std::uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.emplace_back();
    // Growth can move the array and does change its size, so Find needs both anew.
    r.Publish();
  }
  r.slots[index].object = this;
  id_ = {index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() {
  ObjectRegistry& r = TheRegistry();
  Slot& slot = r.slots[id_.index];
  slot.object = nullptr;
  // On wrap-around the generation restarts at 1, so no slot ever carries 0.
  if (++slot.generation == 0) slot.generation = 1;
  r.free.push_back(id_.index);
  --r.live;
}

std::size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace engine
