/*
 * Builds the widgets of one card and fills them from a catalogue entry. AddCardView lays out the
 * face, name, stars and tag and returns plain pointers to them; it starts with the card back, no
 * name and no stars. ShowCard and ShowStars then change those widgets through the same CardView,
 * so it is usable only as long as they live.
 */
#include "game/ui/cards/card_view.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/ui/cards/card_sprites.h"
#include "game/ui/kit/kit_icons.h"
#include "game/ui/kit/kit_layout.h"
#include "game/ui/kit/kit_stack.h"
#include "game/ui/kit/rounded_box.h"

namespace game {

CardView AddCardView(engine::Context& context, engine::Transform& parent, std::string name, engine::Vec2 size) {
  CardView view;
  view.root = &kit::AddRect(context, std::move(name), parent, kit::Sized(size));
  engine::Transform& t = view.root->transform();
  view.face = &kit::AddImage(context, "Face", t, kit::Sized(size), kCardBackSprite);
  // The name band is the lower 28 % of the face; the stars sit on its upper edge.
  const float band = size.y * 0.28f;
  view.name = &kit::AddLabel(context, "Name", t, {{0.5f, 0}, {0, band / 2 + size.y * 0.01f}, {size.x - 12, band - 3}},
                             "", kit::type::kCaption, kit::palette::kInk);
  // Five stars of size / 7 and four gaps of 1 fit the width: at 90 wide they take about 68.
  const float star = size.x / 7;
  kit::Row stars = kit::AddRow(context, "Stars", t, {.spacing = 1, .placement = {{0.5f, 0}, {0, band + 2}, {}}});
  for (int i = 0; i < kStarTiers; ++i)
    view.stars[i] = &kit::AddImage(context, "Star" + std::to_string(i), stars, kit::Sized({star, star}),
                                   kit::IconSprite(kit::IconKind::Star))
                         .gameObject();
  kit::RoundedBox& tag =
      kit::AddBox(context, "New", t, {{1, 1}, {-4, -2}, {44, 22}}, kit::palette::kClose, kit::palette::kCloseEdge, 10);
  kit::AddLabel(context, "Label", tag.transform(), kit::Sized({40, 18}), kit::Term(context, "cards_new"),
                kit::type::kMinimum, kit::palette::kTextLight);
  view.newTag = &tag.gameObject();
  view.newTag->SetActive(false);
  ShowStars(view, 0);
  return view;
}

void ShowStars(const CardView& view, std::int32_t stars) {
  // Zero or less hides all the icons, and kStarTiers or more shows them all.
  for (int i = 0; i < kStarTiers; ++i)
    if (view.stars[i]) view.stars[i]->SetActive(i < stars);
}

// Leaves the new-card tag as it is; the caller switches `newTag` itself.
void ShowCard(const CardView& view, const Card_data& card) {
  if (view.face) view.face->sprite = CardFaceSprite(card.idOf135());
  if (view.name) view.name->text = card.card_name;
  ShowStars(view, card.star);
}

}  // namespace game
