#pragma once
// Cuts a mesh to an axis-aligned box: what a filled image keeps of its
// sprite, and what a scrolling texture keeps of each shifted copy.

#include "engine/render/mesh.h"

namespace engine {

/// The part of `mesh` inside `box`, colours interpolated at the cuts.
Mesh ClipMesh(const Mesh& mesh, const Bounds2& box);

}  // namespace engine
