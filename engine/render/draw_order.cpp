/*
 * Builds a tree of renderers and sorting groups from the loaded scenes, then sorts each level and
 * flattens it into one list. The walk numbers nodes as it meets them, and that number settles ties
 * in layer and order. Since a group is sorted as a single node, nothing outside it can be drawn
 * between its members.
 */
#include "engine/render/draw_order.h"

#include <algorithm>

#include "engine/core/context.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_group.h"
#include "engine/scene/scene_manager.h"

namespace engine {

namespace {

// A renderer, or a sorting group with its own sorted members.
struct SortNode {
  int layerRank = 0;
  int order = 0;
  int hierarchyIndex = 0;
  // Null marks a sorting group, whose content is then in `members`.
  Renderer* renderer = nullptr;
  std::vector<SortNode> members;
};

class Collector {
 public:
  explicit Collector(const SortingLayers& layers) : layers_(layers) {}

  void Visit(GameObject& go, std::vector<SortNode>& into) {
    // An inactive object ends the walk here, so its children are not visited either.
    if (!go.activeInHierarchy()) return;
    auto* group = go.GetComponent<SortingGroup>();
    // Without an enabled group the object adds no level: its renderers and children join the
    // enclosing list.
    if (!group || !group->isActiveAndEnabled()) return VisitMembers(go, into);
    SortNode node{layers_.Rank(group->sortingLayerName), group->sortingOrder, next_++, nullptr, {}};
    VisitMembers(go, node.members);
    into.push_back(std::move(node));
  }

  void VisitMembers(GameObject& go, std::vector<SortNode>& into) {
    for (const auto& component : go.components())
      if (auto* renderer = dynamic_cast<Renderer*>(component.get()); renderer && renderer->isActiveAndEnabled())
        into.push_back({layers_.Rank(renderer->sortingLayerName), renderer->sortingOrder, next_++, renderer, {}});
    for (Transform* child : go.transform().children()) Visit(child->gameObject(), into);
  }

  static void Flatten(std::vector<SortNode>& nodes, std::vector<Renderer*>& out) {
    // The index is unique within a collector, so the order is total and std::sort need not be
    // stable. In one layer, a group of order 1 holding a renderer of order 50 still comes before a
    // loose renderer of order 2.
    std::sort(nodes.begin(), nodes.end(), [](const SortNode& a, const SortNode& b) {
      if (a.layerRank != b.layerRank) return a.layerRank < b.layerRank;
      if (a.order != b.order) return a.order < b.order;
      return a.hierarchyIndex < b.hierarchyIndex;
    });
    for (SortNode& node : nodes) {
      if (node.renderer) out.push_back(node.renderer);
      else Flatten(node.members, out);
    }
  }

 private:
  const SortingLayers& layers_;
  int next_ = 0;
};

}  // namespace

std::vector<Renderer*> CollectDrawOrder(Context& context, const SortingLayers& layers) {
  Collector collector(layers);
  std::vector<SortNode> roots;
  for (const Scene scene : context.scenes().LoadedScenes())
    for (Transform* root : context.scenes().RootsOf(scene)) collector.Visit(root->gameObject(), roots);
  std::vector<Renderer*> out;
  Collector::Flatten(roots, out);
  return out;
}

}  // namespace engine
