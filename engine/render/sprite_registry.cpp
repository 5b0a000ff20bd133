/*
 * Keeps one drawer per name and runs it on the first Find, so registering costs no mesh work and
 * later lookups return the same Sprite.
 */
#include "engine/render/sprite_registry.h"

#include "engine/render/procedural_sprites.h"

namespace engine {

SpriteRegistry::SpriteRegistry() { RegisterPlainShapes(*this); }

void SpriteRegistry::Register(std::string name, SpriteDrawer drawer) {
  // Replacing an entry also destroys its built sprite, so a pointer from an earlier Find of that
  // name dangles.
  entries_.insert_or_assign(std::move(name), Entry{std::move(drawer), nullptr});
}

bool SpriteRegistry::Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

const Sprite* SpriteRegistry::Find(std::string_view name) {
  const auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& entry = it->second;
  if (!entry.built) {
    SpriteCanvas canvas;
    if (entry.drawer) entry.drawer(canvas);
    entry.built = std::make_unique<Sprite>();
    entry.built->name = it->first;
    entry.built->mesh = canvas.TakeMesh();
    entry.built->shadow = canvas.TakeShadowMesh();
    entry.built->bounds = entry.built->mesh.ComputeBounds();
  }
  return entry.built.get();
}

}  // namespace engine
