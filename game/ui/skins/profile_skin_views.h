#pragma once
// The player's look as the profile views show it: the equipped screw skin's
// character in the profile frame, the VIP pass's icon and the worn badge. The
// home profile widget also marks a skin that can be unlocked or a new badge.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/fwd.h"
#include "engine/routines/routine.h"
#include "game/core/singleton_component.h"

namespace game {

class PopupSkinDetail;
struct SkinProfile;

class ProfileSkinView : public engine::Component {
 public:
  engine::Ref<engine::SkeletonGraphic> zidudAnim;
  engine::Ref<engine::UiImage> profileHomeFrame, profileHomeIconVip, imgBadge;

  /// The saved frame, the equipped skin's character playing "Idle", and the VIP icon.
  virtual void SetSkin();
  /// A frame picked in the profile editor, shown before it is saved; other kinds are ignored.
  void SetSkinProfile(const SkinProfile& skinProfile);
  /// Hidden without a VIP pass, else its tier's icon.
  void SetupIconVipHomeProfile();
  /// The worn badge's icon; hidden when none is worn.
  virtual void SetBadge();

  /// Redraws when the skins or the badges change.
  void Start() override;

 protected:
  /// The first drawing, at the end of the view's first frame.
  virtual engine::Routine IEFirstDraw();

 private:
  void PlayCharacter(std::shared_ptr<const engine::SkeletonData> character);
};

class HomeProfileSkinUI final : public SingletonComponent<HomeProfileSkinUI, ProfileSkinView> {
 public:
  /// The skin detail it opens.
  engine::Ref<PopupSkinDetail> skinDetail;
  /// Some skin can be unlocked, or a badge is new.
  engine::Ref<engine::GameObject> notifiZidudUnlock;

  /// The character's object is shown first, then SetSkin.
  void SetSkin2();
  void SetSkin() override;
  void SetBadge() override;
  /// Opens the detail on that skin at the end of the frame, once no purchase-success popup shows.
  void ShowSkinDetail(std::int32_t skinID, bool showClaim);

 protected:
  engine::Routine IEFirstDraw() override;

 private:
  engine::Routine IEShowSkinDetail(std::int32_t skinID, bool showClaim);
  void ShowNotice();
};

class EditProfileSkinUI final : public SingletonComponent<EditProfileSkinUI, ProfileSkinView> {
 public:
  /// The new-badge mark of the badge tab.
  engine::Ref<engine::GameObject> notifiNewBadge;

  void SetBadge() override;
};

class ProfileSkinUI final : public SingletonComponent<ProfileSkinUI, ProfileSkinView> {};

/// A look picked in the profile editor goes to the home widget, the profile popup's view and the editor's view.
void PreviewSkinProfile(const SkinProfile& skinProfile);
/// The three views show the saved look again.
void RedrawSavedLook();
/// The VIP icon: hidden without a VIP pass, else its tier's icon.
void ShowVipIcon(engine::UiImage& icon);

}  // namespace game
