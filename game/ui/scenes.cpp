/*
 * Registers a builder for each of the four scenes and creates the long-lived managers of the first
 * one, wiring them to one another through events. BuildManagers leads: it makes the save and game
 * managers early, then adds the others and subscribes handlers once both ends of a link exist. Two
 * signals drive start-up: completed remote configuration runs the readers and then the game load,
 * and loaded save data starts the launch ad check and the level-id pool. Subscription order is
 * therefore part of the behaviour. Most handlers capture plain references, so those managers must
 * still exist whenever a handler runs.
 */
#include "game/ui/scenes.h"

#include "game/core/game_sounds.h"
#include "engine/core/context.h"
#include "engine/settings/settings.h"
#include "engine/scene/scene_manager.h"
#include "game/analytics/appsflyer_manual_object.h"
#include "game/analytics/data_bucket_manager.h"
#include "game/analytics/firebase_manager.h"
#include "game/analytics/firebase_remote_level_version_controller.h"
#include "game/analytics/user_config_manager.h"
#include "game/analytics/network_status_listener.h"
#include "game/board/board_prefabs.h"
#include "game/board/remote_booster_manager.h"
#include "game/core/data_helper.h"
#include "game/core/data_manager.h"
#include "game/core/game_config.h"
#include "game/core/game_manager.h"
#include "game/core/network_checker.h"
#include "game/core/sound_manager.h"
#include "game/core/vibration_manager.h"
#include "game/elements/item_tutorial_manager.h"
#include "game/events/balloon_rise_manager.h"
#include "game/events/big_event_treasure_manager.h"
#include "game/events/event_space_mission_manager.h"
#include "game/events/sky_race_manager.h"
#include "game/events/win_streak_manager.h"
#include "game/progression/collection_manager.h"
#include "game/progression/daily_bonus_manager.h"
#include "game/progression/lucky_spin_manager.h"
#include "game/progression/master_pass_manager.h"
#include "game/progression/quest_manager.h"
#include "game/progression/zidud_skin_characters.h"
#include "game/progression/zidud_skin_manager.h"
#include "game/store/ads_capping_manager.h"
#include "game/store/ads_inter_manager.h"
#include "game/store/ads_manager.h"
#include "game/store/app_open_ads_manager.h"
#include "game/store/iap_manager.h"
#include "game/store/max_manager.h"
#include "game/store/qa_manager.h"
#include "game/store/user_proprety_manager.h"
#include "game/level/level_item_manager.h"
#include "game/level/load_config_level_manager.h"
#include "game/level/remote_hole_config.h"
#include "game/level/remote_level_time.h"
#include "game/level/remote_levels_time.h"
#include "game/level/remote_pool_level_id.h"
#include "game/server/game_center_manager.h"
#include "game/server/inbox_manager.h"
#include "game/progression/badge_catalogue.h"
#include "game/progression/badge_manager.h"
#include "game/server/profile_manager.h"
#include "game/store/ads_manager.h"
#include "game/ui/challenge_scene.h"
#include "game/ui/game_scene.h"
#include "game/ui/home_scene.h"
#include "game/ui/loading_scene.h"

namespace game {
namespace {

// The level-id pool loads at every start, whatever the saved level.
constexpr std::int32_t kPoolGateAlwaysOpen = 1 << 30;

// For manager types that have an isDontDestroy field of their own. The field is set after
// AddComponent has returned, so a constructor of T can't rely on it. Types without that field go
// through AddKeptManager instead.
template <class T>
T& AddManager(engine::Context& ctx, const char* name) {
  T& manager = ctx.CreateGameObject(name).AddComponent<T>();
  manager.isDontDestroy = true;
  return manager;
}

// A manager found through its own static instance, kept across scenes.
template <class T>
T& AddKeptManager(engine::Context& ctx, const char* name) {
  engine::GameObject& object = ctx.CreateGameObject(name);
  // The object is marked as kept before the component is added, so T never sits on an object that
  // a scene change could remove.
  ctx.DontDestroyOnLoad(object);
  return object.AddComponent<T>();
}

// Which synthesized clip each cue plays.
void SetClips(SoundManager& sound) {
  // Several cues share one clip: undo, failed click, time counting, lava user counting and lava
  // jump all play kTap. Changing what kTap sounds like therefore changes five cues, while giving
  // one of them its own sound means changing its line here.
  sound.zidudRemoveClip = cues::kScrewOut;
  sound.zidudInsertClip = cues::kScrewIn;
  sound.uiClickClip = cues::kButtonClick;
  sound.popupClip = cues::kPopup;
  sound.gameWinClip = cues::kWin;
  sound.undo_clip = cues::kTap;
  sound.remove_clip = cues::kScrewOut;
  sound.addhole_clip = cues::kScrewIn;
  sound.clickFail_clip = cues::kTap;
  sound.lose_clip = cues::kLose;
  sound.coutingTime_clip = cues::kTap;
  sound.eventGeneralClaim = cues::kCoin;
  sound.event_win = cues::kWin;
  sound.lava_counting_user = cues::kTap;
  sound.lava_counting_full = cues::kCoin;
  sound.lava_jump = cues::kTap;
  sound.lava_landing = cues::kPlateDrop;
  sound.lava_sinking = cues::kLose;
  sound.homeBgClip = cues::kMusicHome;
  sound.gameBgClip = cues::kMusicGame;
}

// The remote per-level settings; the hole and step-time readers run on configuration done.
void AddLevelSettings(engine::Context& ctx, FirebaseManager& firebase) {
  auto& holes = AddManager<RmoteConfigHoleManager>(ctx, "RmoteConfigHoleManager");
  // Both step controllers live on the same object as the hole manager, so the raw pointers stored
  // here share its lifetime. They are set before the completion handler below can call OnStart.
  holes.step1 = &holes.gameObject().AddComponent<RemoteHoleStep1Controller>();
  holes.step2 = &holes.gameObject().AddComponent<RemoteHoleStep2Controller>();
  auto& times = AddManager<RemoteLevelTimeController>(ctx, "RemoteLevelTimeController");
  AddManager<RemoteLevelsTime>(ctx, "RemoteLevelsTime");
  AddManager<LevelItemManager>(ctx, "LevelItemManager");
  AddManager<RemoteBoosterManager>(ctx, "RemoteBoosterManager");
  ctx.CreateGameObject("LoadConfigLevelManager").AddComponent<LoadConfigLevelManager>();
  // These two handlers are added while BuildManagers has not yet subscribed the game load, which
  // puts the hole and step-time readers ahead of it.
  firebase.OnFirebaseGetConfigComplete.Add(&holes, [&holes] { holes.OnStart(); });
  firebase.OnFirebaseGetConfigComplete.Add(&times, [&times] { times.IEGetRemoteConfig(); });
}

// What the central state and the save manager report to analytics.
void ReportToAnalytics(FirebaseManager& firebase, GameManager& game, DataManager& data) {
  game.OnGoldChanged.Add(&firebase, [&firebase](int value, const std::string& place, const std::string& itemName) {
    // The sign picks the event, and a spend is reported as a positive amount: +50 becomes
    // coins_earn with 50, -30 becomes coins_spend with 30. A change of 0 takes the spend branch
    // with 0. The item name is passed on for spends alone.
    if (value > 0) firebase.coins_earn(place, value);
    else firebase.coins_spend(place, -value, itemName);
  });
  game.OnLivesEmpty.Add(&firebase, [&firebase] { firebase.empty_heart(); });
  // The user property is text, so the flag is sent as "1" or "0".
  game.OnUnlimitedLivesChecked.Add(
      &firebase, [&firebase](bool running) { firebase.OnSetUserProperty_UnlimitedTime(running ? "1" : "0"); });
  data.OnLaunchDayCounted.Add(&firebase, [&firebase] {
    firebase.Check7Days();
    firebase.Check30Days();
  });
  // The user properties are written on pause as well as on quit, because a mobile system can end a
  // paused app without a quit notification.
  data.OnPausing.Add(&firebase, [&firebase] { firebase.OnSetUserProperty(); });
  data.OnQuitting.Add(&firebase, [&firebase] { firebase.OnSetUserProperty(); });
}

// Event ingest, the funnel's remote switches, the level-version table and attribution.
void AddAnalytics(engine::Context& ctx, FirebaseManager& firebase) {
  auto& bucket = AddManager<DataBucketManager>(ctx, "DataBucketManager");
  auto& userConfig = ctx.CreateGameObject("UserConfigManager").AddComponent<UserConfigManager>();
  auto& attribution = AddKeptManager<AppsFlyerManualObject>(ctx, "AppsFlyerManualObject");
  // The settings subsystem is optional. Without it ReadSettings is skipped and the attribution
  // object keeps the values it was built with.
  if (const auto* settings = ctx.GetSubsystem<engine::Settings>()) attribution.ReadSettings(*settings);
  // Made now rather than at the first level event, so the table is read as soon as configuration is done.
  ctx.DontDestroyOnLoad(FirebaseRemoteLevelVersionController::Ins(ctx).gameObject());
  // Like the level readers, these two are subscribed before the game load, so event ingest and the
  // funnel switches are asked to load first.
  firebase.OnFirebaseGetConfigComplete.Add(&bucket, [&bucket] { bucket.OnStartLoadData(); });
  firebase.OnFirebaseGetConfigComplete.Add(&userConfig, [&userConfig] { userConfig.OnLoadData(); });
}

}  // namespace

const char* SceneName(Scene scene) {
  // There is no default case, so a compiler with switch warnings on can point out a scene added to
  // the enum but not named here. The return after the switch serves values outside the enum.
  switch (scene) {
    case Scene::Loading: return "Loading";
    case Scene::Home: return "Home";
    case Scene::Game: return "Game";
    case Scene::Challenge: return "Challenge";
  }
  return "";
}

void RegisterScenes(engine::Context& ctx) {
  // The builder functions themselves are passed, not called, and the key comes from SceneName.
  // Code that asks for a scene should use SceneName too, so that a renamed scene stays reachable.
  ctx.scenes().Register(SceneName(Scene::Loading), BuildLoadingScene);
  ctx.scenes().Register(SceneName(Scene::Home), BuildHomeScene);
  ctx.scenes().Register(SceneName(Scene::Game), BuildGameScene);
  ctx.scenes().Register(SceneName(Scene::Challenge), BuildChallengeScene);
}

DataManager& BuildManagers(engine::Context& ctx) {
  // The configuration comes first because SetBoardLooks needs the finished component as its
  // argument.
  SetBoardLooks(AddManager<GameConfig>(ctx, "GameConfig"));
  DataManager& data = AddManager<DataManager>(ctx, "DataManager");
  GameManager& game = AddManager<GameManager>(ctx, "GameManager");
  SetLightningMarkers(game);
  SetClips(AddManager<SoundManager>(ctx, "SoundManager"));
  AddManager<VibrationManager>(ctx, "VibrationManager");
  NetworkChecker& network = AddManager<NetworkChecker>(ctx, "NetworkChecker");
  // The listener shares the checker's object, so it is kept or destroyed together with it.
  network.gameObject().AddComponent<NetworkStatusListener>();
  QAManager& offers = AddManager<QAManager>(ctx, "QAManager");
  // The game manager asks for the VIP state through a checked Ref, not a plain reference, so a
  // query made after the offers manager has gone gives NONE instead of touching a dead object.
  game.vipState = [offers = engine::Ref<QAManager>(offers)] { return offers ? offers->VipState() : VipType::NONE; };
  // The record arrives by non-const reference, so the VIP flags are written into the very record
  // being saved. The handler must therefore run before that record is stored.
  data.OnSaving.Add(&offers, [&offers](SaveData& record) { offers.WriteVipFlags(record); });
  AddManager<AdsInterManager>(ctx, "AdsInterManager");
  AddManager<AdsCappingManager>(ctx, "AdsCappingManager");
  AddManager<UserPropretyManager>(ctx, "UserPropretyManager");
  AddManager<MaxManager>(ctx, "MaxManager");
  AdsManager& ads = AddKeptManager<AdsManager>(ctx, "AdsManager");
  AddKeptManager<AppOpenAdsManager>(ctx, "AppOpenAdsManager");
  // The launch's app-open ad reads the saved level.
  data.OnDataInitComplete.Add(&ads, [&ads] { ads.CheckAOAOpenGame(); });
  ItemTutorialManager& tutorials = AddManager<ItemTutorialManager>(ctx, "ItemTutorialManager");
  AddManager<SkyRaceManager>(ctx, "SkyRaceManager");
  auto& spaceMission = AddManager<EventSpaceMissionManager>(ctx, "EventSpaceMissionManager");
  BalloonRiseManager& balloon = AddManager<BalloonRiseManager>(ctx, "BalloonRiseManager");
  auto& treasures = AddKeptManager<BigEventTreasureManager>(ctx, "BigEventTreasureManager");
  AddKeptManager<QuestManager>(ctx, "QuestManager");
  MasterPassManager& pass = AddKeptManager<MasterPassManager>(ctx, "MasterPassManager");
  CollectionManager& collection = AddKeptManager<CollectionManager>(ctx, "CollectionManager");
  // A profile restore sets the offers up again, then the tutorials.
  game.OnFirstStartChecked.Add(&offers, [&offers] {
    offers.SetupLimitedOfferNoAds();
    offers.SetupShowLimitedOffer();
  });
  // This is a second listener on the same event, added after the offers' one to keep the order
  // described above.
  game.OnFirstStartChecked.Add(&tutorials, [&tutorials] { tutorials.CheckLevelTut(); });
  // A lost level sets the ladder back, then drops the balloon.
  game.OnLifeLost.Add(&spaceMission, [&spaceMission] { spaceMission.UserLoseProgress(); });
  game.OnLifeLost.Add(&balloon, [&balloon] { balloon.SetLose(); });
  // Trusted time restarts the pass's, the treasures' and the collection's clocks, in that order.
  game.OnTrustedTimeChecked.Add(&pass, [&pass] { pass.CalculateTimeLeft(); });
  game.OnTrustedTimeChecked.Add(&treasures, [&treasures] { treasures.CheckWhatEvent(); });
  game.OnTrustedTimeChecked.Add(&collection, [&collection] { collection.CalculateTimeLeft(); });
  ZidudSkinManager& skins = AddManager<ZidudSkinManager>(ctx, "ZidudSkinManager");
  FillBadgeCatalogue(AddManager<BadgeManager>(ctx, "BadgeManager"));
  AddManager<LuckySpinManager>(ctx, "LuckySpinManager");
  // The skin catalogue has to be filled before skins.OnStart runs. That call hangs on the
  // configuration event, whose owner is not created until further down, so filling it here is
  // early enough.
  FillZidudSkinCatalogue(skins);
  AddKeptManager<IAPManager>(ctx, "IAPManager");
  AddKeptManager<WinStreakManager>(ctx, "WinStreakManager");
  AddKeptManager<DailyBonusManager>(ctx, "DailyBonusManager");
  AddKeptManager<ProfileManager>(ctx, "ProfileManager");
  FillDefaultCatalogues(AddManager<DataHelper>(ctx, "DataHelper"));
  auto& pool = AddManager<RemotePoolLevelIdManager>(ctx, "RemotePoolLevelIdManager");
  // The gate is set before GetDataRemote is hooked to the loaded save below, so the first request
  // already sees it. The value is 1073741824, which still fits a signed 32-bit integer.
  pool.m_LevelActive = kPoolGateAlwaysOpen;
  // The save's loaded event now has two listeners from this function: the app-open ad check, added
  // earlier, and then the pool.
  data.OnDataInitComplete.Add(&pool, [&pool] { pool.GetDataRemote(); });
  FirebaseManager& firebase = ctx.CreateGameObject("FirebaseManager").AddComponent<FirebaseManager>();
  // The helpers must run before the game's own configuration handler is added below. Moving them
  // after it would let the load start before the remote level settings had been read.
  AddLevelSettings(ctx, firebase);
  AddAnalytics(ctx, firebase);
  ReportToAnalytics(firebase, game, data);
  // The platform id the profile sync sends, and the inbox that opens once the profile is known.
  AddManager<GameCenterManager>(ctx, "GameCenterManager");
  AddKeptManager<XEOServerPlugins::Inbox::InboxManager>(ctx, "InboxManager");

  // The readers run before the load: the data-loaded listeners read the tunables.
  firebase.OnFirebaseGetConfigComplete.Add(&game, [&game] {
    // The three calls share one handler, so their order can't be changed by other subscriptions:
    // both readers finish their calls before OnStartLoadGame begins the load.
    game.LoadFirebaseFirstTime();
    game.LoadFirebaseLevel();
    game.OnStartLoadGame();
  });
  // Added after the game's handler, so in subscription order the skins start once the load has
  // been asked for.
  firebase.OnFirebaseGetConfigComplete.Add(&skins, [&skins] { skins.OnStart(); });
  return data;
}

}  // namespace game
