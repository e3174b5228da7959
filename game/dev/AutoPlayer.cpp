/*
 * Plays the game by itself through scripted input until enough levels are won, then quits. Update
 * runs each frame and makes at most one decision: it gives way to a hall visit, counts down to
 * quitting or to giving up, waits for the hands and for a new panel to settle, and then tries its
 * answers from the level-up panel down to starting the next level. A true result from an answer
 * means that it has claimed the frame. Won counts a win and restarts the stall clock; Moment
 * announces named points and can freeze the player there.
 */
#include "game/dev/AutoPlayer.h"

#include "game/awards/GoldWinPanel.h"
#include "game/awards/LevelUpPanel.h"
#include "game/awards/WinPanel.h"
#include "game/dev/CubePlayer.h"
#include "game/dev/DialPlayer.h"
#include "game/dev/HallPlayer.h"
#include "game/dev/PasswordPlayer.h"
#include "game/dev/PlayerHands.h"
#include "game/dev/PrintResult.h"
#include "game/dev/TapPlayer.h"
#include "game/dev/WirePlayer.h"
#include "game/exhibition/CharacterControl.h"
#include "game/flow/GameScene.h"
#include "game/interface/HomePanel.h"
#include "game/platform/KivMoreGame.h"
#include "game/save/GameArchives.h"
#include "game/scene/MapControl.h"
#include "game/ui/Singleton.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/services/PlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <utility>

namespace game {

namespace {

using engine::PlayerPrefs;

bool Shows(const engine::Ref<engine::Button>& button) { return button && button->gameObject()->activeInHierarchy(); }

bool Shows(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

/// The level just won: the index has already moved on.
std::string LevelWon(const GameScene& scene) {
  return "level " + std::to_string(GameArchives::LevelIndex() - 1) + " map " +
         (scene.temp_Map ? scene.temp_Map->key : std::string("?"));
}

}  // namespace

AutoPlayer* AutoPlayer::Launch(int levels) {
  engine::GameObject* holder = engine::GameObject::Create("AutoPlayer");
  engine::Object::DontDestroyOnLoad(holder);
  AutoPlayer* player = holder->AddComponent<AutoPlayer>();
  player->levels_ = levels;
  return player;
}

// hands_ is built from *input_, so input_ must be initialised first; the order of the members in
// the class decides that, not the order written here.
AutoPlayer::AutoPlayer()
    : input_(std::make_unique<engine::ScriptedInput>()), hands_(std::make_unique<PlayerHands>(*input_)) {
  locks_.push_back(std::make_unique<DialPlayer>());
  locks_.push_back(std::make_unique<TapPlayer>());
  locks_.push_back(std::make_unique<PasswordPlayer>());
  locks_.push_back(std::make_unique<WirePlayer>());
  locks_.push_back(std::make_unique<CubePlayer>());
}

// Defined here, where the included headers complete the types that the unique_ptr members delete.
AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::VisitHall(int every, float seconds) {
  hall_ = std::make_unique<HallPlayer>(every, seconds);
  hall_->onMoment = [this](const std::string& name) { Moment(name); };
}

void AutoPlayer::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  if (!holding_ && hall_ && hall_->Play(*hands_, wins_, engine::Time::deltaTime())) {
    stalled_ = 0;
    return;
  }
  // A visit due after the last win comes before quitting; until the home screen is ready for it,
  // the panels in its way are answered and no level is started.
  const bool visitDue = !holding_ && hall_ && hall_->Due(wins_);
  // quitIn_ is negative until the last win sets it, so a value of zero or more means the countdown
  // runs. It goes on while holding_ is set.
  if (quitIn_ >= 0 && !visitDue) {
    quitIn_ -= dt;
    if (quitIn_ < 0) engine::Application::Quit();
    return;
  }
  if (holding_) return;
  stalled_ += dt;
  if (stalled_ > kStallSeconds) {
    engine::Log::Error("autoplay: no level won in {} s; giving up after {} of {} levels", kStallSeconds, wins_, levels_);
    engine::Application::Quit();
    return;
  }
  PictureLockInPlay();
  if (hands_->Busy()) return;
  if (settle_ > 0) {
    settle_ -= dt;
    return;
  }
  // The first answer that returns true ends the chain, so a level-up panel is closed before a
  // result or gold panel is touched, and a new lock is looked at before it is played.
  if (CloseLevelUp() || AnswerResult() || AnswerGoldBox() || StudyNewLock() || PlayLock() || visitDue) return;
  StartLevel();
}

// Gives a newly seen panel time before the first tap. The first call records its id, sets settle_
// and returns false; Update lets settle_ run out before asking again, and the same id then returns
// true. One id is remembered, so another panel in between starts the wait anew.
bool AutoPlayer::Settled(const EffectWidget* panel, float seconds) {
  if (panel->gameObject()->id() == seenPanel_) return true;
  seenPanel_ = panel->gameObject()->id();
  settle_ = seconds;
  return false;
}

bool AutoPlayer::CloseLevelUp() {
  LevelUpPanel* panel = FindActiveComponent<LevelUpPanel>();
  if (panel == nullptr) return false;
  if (Settled(panel, kPanelSettle)) hands_->TapButton(panel->btn_back.get());
  return true;
}

bool AutoPlayer::AnswerResult() {
  WinPanel* panel = FindActiveComponent<WinPanel>();
  GameScene* scene = GameScene::Instance();
  if (panel == nullptr || scene == nullptr) return false;
  if (!Settled(panel, kResultSettle)) return true;
  Moment("result");
  bool kept = true;
  bool tapped = false;
  // An open guide takes the purchase press, so it is tried first. Without it the treasure is
  // bought when the buy button shows without its cover; an advertisement offer or too little gold
  // leads to next.
  if (CollectGuidePanel* guide = panel->sCollectGuidePanel.get()) {
    tapped = hands_->TapButton(guide->btn_shop.get());
  } else if (Shows(panel->btn_buy) && !Shows(panel->go_no_mask)) {
    tapped = hands_->TapButton(panel->btn_buy.get());
  } else {
    kept = false;
    tapped = hands_->TapButton(panel->btn_next.get());
  }
  // The same panel can be found and tapped on several frames, so its id is remembered and the win
  // is counted once.
  if (tapped && answeredPanel_ != panel->gameObject()->id()) {
    answeredPanel_ = panel->gameObject()->id();
    const std::string treasure = scene->temp_Award ? scene->temp_Award->AwardModel : std::string("?");
    Won(LevelWon(*scene) + " stars " + std::to_string(scene->i_StarCount) + " treasure " + treasure +
        (kept ? " kept" : " passed"));
  }
  return true;
}

bool AutoPlayer::AnswerGoldBox() {
  GoldWinPanel* panel = FindActiveComponent<GoldWinPanel>();
  GameScene* scene = GameScene::Instance();
  if (panel == nullptr || scene == nullptr) return false;
  if (!Settled(panel, kPanelSettle)) return true;
  Moment("gold");
  if (hands_->TapButton(panel->btn_get.get()) && answeredPanel_ != panel->gameObject()->id()) {
    answeredPanel_ = panel->gameObject()->id();
    Won(LevelWon(*scene) + " gold box taps " + std::to_string(panel->i_getGold) + " gold " +
        LargeNumberController::ToText(panel->lis_Gold));
  }
  return true;
}

void AutoPlayer::SetPace(PlayerPace pace) { hands_->SetPace(pace); }

int AutoPlayer::HallStalls() const { return hall_ ? hall_->stalls() : 0; }

// A person looks at a lock a while when its turn comes, before the first touch.
bool AutoPlayer::StudyNewLock() {
  const GameScene* scene = GameScene::Instance();
  const MapControl* map = scene != nullptr ? scene->sMapControl.get() : nullptr;
  // i_CameraNum counts from 1: 2 stands for lis_LockData[1], and values outside the list mean
  // there is no lock to study.
  if (map == nullptr || map->b_IsGameEnd || map->i_CameraNum < 1 || map->i_CameraNum > static_cast<int>(map->lis_LockData.size())) return false;
  const int lock = map->i_CameraNum - 1;
  // Map and lock are compared together, so the first lock of the next map is studied again.
  if (map->gameObject()->id() == studiedMap_ && lock == studiedLock_) return false;
  studiedMap_ = map->gameObject()->id();
  studiedLock_ = lock;
  const LockControl* control = map->lis_LockData[static_cast<std::size_t>(lock)].sLockControl.get();
  if (control == nullptr) return false;
  hands_->Rest(hands_->pace().StudySeconds(*control));
  return true;
}

bool AutoPlayer::PlayLock() {
  for (const auto& lock : locks_) {
    if (!lock->Play(*hands_)) continue;
    // The frame count belongs to one lock player's turn, so a change restarts it; a frame with no
    // lock to play clears playing_, which has the same effect.
    if (lock.get() != playing_) playingFrames_ = 0;
    playing_ = lock.get();
    return true;
  }
  playing_ = nullptr;
  return false;
}

// A picture of each lock kind a little way into its play, while the finger is on it: the
// frames are counted while the hands still play a gesture out, since a tap is pressed then.
void AutoPlayer::PictureLockInPlay() {
  if (playing_ == nullptr || !engine::Input::GetMouseButton(0)) return;
  if (++playingFrames_ == kMomentFrames) Moment(playing_->Kind());
}

bool AutoPlayer::StartLevel() {
  GameScene* scene = GameScene::Instance();
  if (scene == nullptr || !scene->b_CanStartGame || scene->b_StartGame) return false;
  HomePanel* home = scene->sHomePanel.get();
  if (home == nullptr || home->b_FlyAwark) return false;
  if (!Settled(home, kPanelSettle)) return true;
  Moment("home");
  if (holding_) return true;
  if (ShowPromo(*home)) return true;
  if (!tour_.empty()) ChooseTourLevel(*scene);
  return hands_->TapButton(home->btn_start.get());
}

// Once, at the home screen: when a content server is set, waits (in real time, for the network)
// for the cross-promotion's fetch, unfolds the settings to show its card, and folds them again.
bool AutoPlayer::ShowPromo(HomePanel& home) {
  if (promo_ == Promo::Done) return false;
  KivMoreGame* promo = KivMoreGame::Instance();
  // Second step, after the settings have unfolded and settled: the moment is announced and a tap
  // on the same button folds them again.
  if (promo_ == Promo::Unfolded) {
    Moment("promo");
    promo_ = Promo::Done;
    settle_ = kPanelSettle;
    return hands_->TapButton(home.btn_Setting.get());
  }
  if (promo->mHost.empty()) {
    promo_ = Promo::Done;
    return false;
  }
  const auto now = std::chrono::steady_clock::now();
  if (promoSince_ == std::chrono::steady_clock::time_point()) promoSince_ = now;
  // A fetch that is waiting to retry ends the wait early, as success does; otherwise
  // kPromoWaitSeconds bounds it. Returning true meanwhile holds back the start button.
  const bool fetching = promo->mCurrentState != KivMoreGame::MoreGameState::fetchsucceed && !promo->RetryWaiting();
  if (fetching && now - promoSince_ < std::chrono::duration<double>(kPromoWaitSeconds)) return true;
  if (!promo->CanShow()) {
    promo_ = Promo::Done;
    return false;
  }
  promo_ = Promo::Unfolded;
  settle_ = kPanelSettle;
  return hands_->TapButton(home.btn_Setting.get());
}

// The tour takes the first map of every lock level, then the second of every level, and so on,
// so that a short run meets every kind of lock.
void AutoPlayer::TourEveryMap() {
  std::vector<std::shared_ptr<const MapTemplate>> maps;
  for (const auto& [key, row] : MapTemplate::Dic()) {
    if (!key.starts_with("Gold_")) maps.push_back(row);
  }
  const auto order = [](const std::shared_ptr<const MapTemplate>& row) {
    // Keys read "<lock level>_<index>"; a key of another shape goes last.
    int level = 0, index = 0;
    const std::string& key = row->key;
    const std::size_t bar = key.find('_');
    const bool parsed = bar != std::string::npos &&
                        std::from_chars(key.data(), key.data() + bar, level).ec == std::errc() &&
                        std::from_chars(key.data() + bar + 1, key.data() + key.size(), index).ec == std::errc();
    // Sorting by index before level turns 1_1, 1_2, 2_1 into 1_1, 2_1, 1_2. Keys that do not parse
    // share one value, and the stable sort keeps their table order at the end.
    return parsed ? std::pair(index, level) : std::pair(std::numeric_limits<int>::max(), 0);
  };
  std::stable_sort(maps.begin(), maps.end(), [&](const auto& a, const auto& b) { return order(a) < order(b); });
  tour_.clear();
  for (const auto& row : maps) tour_.push_back(row->key);
}

void AutoPlayer::ChooseTourLevel(GameScene& scene) const {
  // Cleared first, so the early returns below leave no choice from the previous level.
  scene.Level.clear();
  scene.Award.clear();
  const CharacterControl* queue = scene.sCharacterControl.get();
  if (queue == nullptr) return;
  // The visitor one place behind the counter is the one stepping up.
  const int next = static_cast<int>(queue->lis_Point.size()) - 3;
  // With 8 queue points next is 5. If a visitor of another kind than Common stands there, the
  // scene's level and treasure stay unset.
  for (const CharacterPointData& record : queue->lis_Character) {
    if (record.i_PointIndex != next || !record.sCharacter) continue;
    if (record.sCharacter->en_GameModel != GameModel::Common) return;
  }
  scene.Level = tour_[tourNext_ % tour_.size()];
  std::vector<std::string> treasures;
  for (const auto& [key, row] : AwardTemplate::Dic()) {
    if (row->AwardLevel <= PlayerPrefs::GetInt("UnClock-AwardLevel", 1)) treasures.push_back(key);
  }
  if (!treasures.empty()) scene.Award = treasures[engine::Random::Range(0, static_cast<int>(treasures.size()))];
}

void AutoPlayer::Won(const std::string& line) {
  ++wins_;
  const GameScene* scene = GameScene::Instance();
  // The tour moves on when the map won is the one it asked for, so a win on another map does not
  // use up a stop.
  if (!tour_.empty() && scene != nullptr && scene->temp_Map && scene->temp_Map->key == tour_[tourNext_ % tour_.size()]) {
    ++tourNext_;
  }
  stalled_ = 0;
  PrintResult(line);
  if (Finished()) quitIn_ = kQuitDelay;
}

void AutoPlayer::Moment(const std::string& name) {
  // Insertion succeeds the first time a name is seen, so each moment is raised once however often
  // callers repeat it.
  if (moments_.insert(name).second) ED_OnMoment.Raise(name);
  if (name != holdAt_) return;
  // From here Update starts no further actions, and the finger is lifted so that no press stays
  // down.
  holding_ = true;
  hands_->Up();
}

}  // namespace game
