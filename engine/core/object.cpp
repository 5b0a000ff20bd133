/*
 * Hands out object ids from one table of slots and turns an id back into a pointer. The
 * constructor takes a freed slot or appends one, the destructor empties it and raises its
 * generation, and Find succeeds only while both generations agree.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

// All objects live on the main thread, so one table serves every context.
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is the null id
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& r = TheRegistry();
  std::uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  r.slots[index].object = this;
  id_ = {index, r.slots[index].generation};
  ++r.live;
}

Object::~Object() {
  Registry& r = TheRegistry();
  Slot& slot = r.slots[id_.index];
  slot.object = nullptr;
  // A slot freed at generation 1 goes to 2, so an id holding 1 no longer matches. Zero is skipped
  // on wrap-around, as it belongs to the null id.
  if (++slot.generation == 0) slot.generation = 1;
  r.free.push_back(id_.index);
  --r.live;
}

Object* Object::Find(ObjectId id) {
  const Registry& r = TheRegistry();
  if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace engine
