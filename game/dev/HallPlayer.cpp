#include "game/dev/HallPlayer.h"

#include "game/application/BtnToGameScene.h"
#include "game/awards/AwardControl.h"
#include "game/awards/GroupHUD.h"
#include "game/awards/GroupHUDPanel.h"
#include "game/awards/GroupPanel.h"
#include "game/awards/LevelUpPanel.h"
#include "game/dev/PlayerHands.h"
#include "game/dev/PrintResult.h"
#include "game/exhibition/ExhibitionCameraControl.h"
#include "game/flow/GameScene.h"
#include "game/interface/HomePanel.h"
#include "game/save/GameArchives.h"
#include "game/startup/LoadingScene.h"
#include "game/ui/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Screen.h"
#include "engine/tween/Tweens.h"

#include <fmt/core.h>


namespace game {
namespace {

/// Share of the screen width of one slide: past the rig's threshold of about 0.22.
constexpr float kSlideShare = 0.25f;
/// Frames of one slide.
constexpr int kSlideFrames = 16;

bool InHall() {
  return engine::SceneManager::GetActiveScene()->name() == "ExhibitionScene" && !LoadingScene::Loading() &&
         AwardControl::Instance() != nullptr;
}

/// The home screen, ready for the player's next choice.
HomePanel* ReadyHome() {
  GameScene* scene = GameScene::Instance();
  if (scene == nullptr || !scene->b_CanStartGame || scene->b_StartGame || LoadingScene::Loading()) return nullptr;
  HomePanel* home = scene->sHomePanel.get();
  if (home == nullptr || home->b_FlyAwark || FindActiveComponent<LevelUpPanel>() != nullptr) return nullptr;
  return home;
}

/// The way to the hall: the guide's button while the first visit's guide shows.
const engine::Button* HallButton(const HomePanel& home) {
  const bool guided = home.go_Guide && home.go_Guide->activeInHierarchy();
  return guided ? home.btn_exhibition_2.get() : home.btn_exhibition.get();
}

bool CameraAtRest(const AwardControl& hall) {
  const ExhibitionCameraControl* camera = hall.sExhibitionControl.get();
  return camera != nullptr && camera->b_CanTouch && !engine::Tweens::IsTweening(camera->tran_MoveCamera.get());
}

}  // namespace

bool HallPlayer::Play(PlayerHands& hands, int wins, float dt) {
  if (step_ == Step::Idle) return Start(hands, wins, dt);
  if (hands.Busy()) return true;
  inStep_ += dt;
  inHall_ += dt;
  // Staying has its own end; every other step waits for something that must come.
  if (step_ != Step::Staying && inStep_ > kScreenWait) {
    Stall(fmt::format("no {} in {:.0f} s", Awaited(step_), inStep_));
    return step_ != Step::Idle;
  }
  AwardControl* hall = AwardControl::Instance();
  switch (step_) {
    case Step::Entering: return Enter(hands, wins);
    case Step::Opening:
      if (InHall()) {
        inHall_ = 0;
        ++visits_;
        Go(Step::Touring);
      }
      return true;
    case Step::Touring:
      // The hall prepares itself in its first frame; a tour of new exhibits then holds the taps.
      if (hall != nullptr && hall->sGroupHUDPanel && inStep_ >= kLook && !hall->b_BanTouch && CameraAtRest(*hall)) {
        area_ = NextArea(*hall, -1);
        Go(area_ < 0 ? Step::OpeningGroup : Step::Sliding);
      }
      return true;
    case Step::Sliding: return hall == nullptr || Slide(hands, *hall);
    case Step::Collecting: return hall == nullptr || Collect(hands, *hall);
    case Step::OpeningGroup: return hall == nullptr || TapGroup(hands, *hall);
    case Step::Looking:
    case Step::Closing: return hall == nullptr || Look(hands, *hall);
    case Step::Staying:
      if (inHall_ >= seconds_) {
        Go(Step::Leaving);
      } else {
        bubbles_.Play(hands, dt);
      }
      return true;
    case Step::Leaving: return Leave(hands);
    case Step::Idle: break;
  }
  return false;
}

bool HallPlayer::Due(int wins) const {
  return step_ != Step::Idle || (every_ > 0 && wins > 0 && wins % every_ == 0 && wins != visitedAt_);
}

// Waits for the home screen while the player's other hands answer what stands in front of it.
// Before the first treasure is kept the home panel has no way to the hall: that visit is dropped.
bool HallPlayer::Start(PlayerHands& hands, int wins, float dt) {
  if (!Due(wins)) return false;
  HomePanel* home = ReadyHome();
  const engine::Button* button = home != nullptr ? HallButton(*home) : nullptr;
  if (home != nullptr && (button == nullptr || !button->gameObject()->activeInHierarchy())) {
    engine::Log::Info("autoplay: no hall visit after win {}: the home panel shows no way to the hall yet", wins);
    visitedAt_ = wins;
    return false;
  }
  if (home == nullptr || hands.Busy() || !PlayerHands::ButtonPoint(button)) {
    awaited_ += dt;
    if (awaited_ > kScreenWait) {
      visitedAt_ = wins;
      Stall(fmt::format("no home screen with its exhibition button in {:.0f} s", awaited_));
      awaited_ = 0;
    }
    return false;
  }
  Go(Step::Entering);
  return true;
}

// A look at the home screen first; a panel that came up meanwhile sends the visit back to waiting.
bool HallPlayer::Enter(PlayerHands& hands, int wins) {
  if (inStep_ < kLook) return true;
  HomePanel* home = ReadyHome();
  if (home == nullptr || !hands.TapButton(HallButton(*home))) {
    Go(Step::Idle);
    return false;
  }
  visitedAt_ = wins;
  awaited_ = 0;
  bubbles_.NewVisit();
  bubbles_.onMoment = onMoment;
  Go(Step::Opening);
  return true;
}

bool HallPlayer::Slide(PlayerHands& hands, AwardControl& hall) {
  ExhibitionCameraControl* camera = hall.sExhibitionControl.get();
  if (!CameraAtRest(hall)) return true;
  if (camera->i_NowCameraIndex == area_) {
    Go(Step::Collecting);
    return true;
  }
  if (++slides_ > kMostSlides) {
    Stall(fmt::format("{} not in view after {} slides", hall.lis_AwardArea[area_].s_AreaName, kMostSlides));
    return true;
  }
  // A finger moving left brings the next area in.
  const float width = static_cast<float>(engine::Screen::width());
  const float y = static_cast<float>(engine::Screen::height()) * 0.45f;
  const float from = width * 0.5f;
  const float to = camera->i_NowCameraIndex < area_ ? from - kSlideShare * width : from + kSlideShare * width;
  hands.Swipe({from, y}, {to, y}, kSlideFrames);
  return true;
}

bool HallPlayer::Collect(PlayerHands& hands, AwardControl& hall) {
  if (inStep_ < kArrival) return true;
  const AwardArea& area = hall.lis_AwardArea[area_];
  GroupHUD* bubble = area.sGroupHUD.get();
  // A collection starts the area's cool-down, which outlasts any hesitation of the hands; the
  // bubble itself may already be refilling by then.
  if (bubble != nullptr && tapped_ && (!bubble->b_UpdateTime || GameArchives::IsRemainingTimeing(area.s_AreaName))) {
    ++collections_;
    PrintResult("hall " + area.s_AreaName + " collected " + (bubble->tx_info ? bubble->tx_info->text() : std::string("?")));
  } else if (bubble != nullptr && !tapped_ && bubble->b_UpdateTime && PlayerHands::ButtonPoint(bubble->btn_get.get())) {
    if (onMoment) onMoment("hall");
    tapped_ = hands.TapButton(bubble->btn_get.get());
    return true;
  } else if (inStep_ < kBubbleWait) {
    return true;
  }
  area_ = NextArea(hall, area_);
  Go(area_ < 0 ? Step::OpeningGroup : Step::Sliding);
  return true;
}

bool HallPlayer::TapGroup(PlayerHands& hands, AwardControl& hall) {
  if (FindActiveComponent<GroupPanel>() != nullptr) {
    Go(Step::Looking);
    return true;
  }
  if (!CameraAtRest(hall)) return true;
  const AwardArea& area = hall.lis_AwardArea[hall.sExhibitionControl->i_NowCameraIndex];
  bool unlocked = false;
  for (const AwardGroup& group : area.lis_AwardGroup) {
    if (!group.b_HasUnlock || !group.go_Group) continue;
    unlocked = true;
    const auto* collider = group.go_Group->GetComponent<engine::BoxCollider>();
    const engine::Vector3 centre =
        group.go_Group->transform()->TransformPoint(collider != nullptr ? collider->center() : engine::Vector3::zero());
    const std::optional<engine::Vector2> point = PlayerHands::WorldPoint(centre);
    if (!point || !PlayerHands::HitsCollider(*point, group.go_Group.get())) continue;
    hands.Down(*point);
    hands.Up();
    return true;
  }
  if (unlocked) {
    Stall("no unlocked group of " + area.s_AreaName + " in view");
  } else {
    Go(Step::Staying);
  }
  return true;
}

bool HallPlayer::Look(PlayerHands& hands, AwardControl& hall) {
  if (step_ == Step::Closing) {
    if (!hall.b_OpenGroupPanel) Go(Step::Staying);
    return true;
  }
  // The rig takes no drags during a close-up: it is at rest once its glide has ended.
  GroupPanel* panel = FindActiveComponent<GroupPanel>();
  const bool gliding = engine::Tweens::IsTweening(hall.sExhibitionControl->tran_MoveCamera.get());
  if (panel == nullptr || gliding || inStep_ < kLook) return true;
  if (onMoment) onMoment("group");
  PrintResult("hall group " + std::to_string(panel->lis_Item.size()) + " exhibits holding " +
        (panel->tx_earnings ? panel->tx_earnings->text() : std::string("?")));
  if (hands.TapButton(panel->btn_back.get())) Go(Step::Closing);
  return true;
}

bool HallPlayer::Leave(PlayerHands& hands) {
  if (ReadyHome() != nullptr && !InHall()) {
    engine::Log::Info("autoplay: hall visit {} ended after {:.1f} s in the hall", visits_, inHall_);
    Go(Step::Idle);
    return false;
  }
  if (!InHall() || tapped_ || bubbles_.CloseBoosts(hands)) return true;
  for (BtnToGameScene* button : FindLoadedComponents<BtnToGameScene>()) {
    if (auto* back = button->GetComponent<engine::Button>(); back != nullptr && hands.TapButton(back)) tapped_ = true;
  }
  return true;
}

int HallPlayer::NextArea(const AwardControl& hall, int after) {
  for (int area = after + 1; area < hall.AreaCount(); ++area) {
    if (hall.GetAreaUnlockAward(area)) return area;
  }
  return -1;
}

const char* HallPlayer::Awaited(Step step) {
  switch (step) {
    case Step::Entering: return "the home screen";
    case Step::Opening: return "the hall";
    case Step::Touring: return "the end of the tour of new areas";
    case Step::Sliding: return "the camera at rest";
    case Step::Collecting: return "an area's bubble";
    case Step::OpeningGroup: return "a group's panel";
    case Step::Looking: return "the group's panel and close-up at rest";
    case Step::Closing: return "the end of the close-up";
    case Step::Leaving: return "the home screen after the hall";
    case Step::Staying:
    case Step::Idle: break;
  }
  return "nothing";
}

void HallPlayer::Go(Step step) {
  step_ = step;
  inStep_ = 0;
  slides_ = 0;
  tapped_ = false;
}

// Loud on purpose: a stall is a fault of the game or of this player, and the run fails on it.
void HallPlayer::Stall(const std::string& what) {
  ++stalls_;
  const bool leave = step_ != Step::Leaving && InHall();
  engine::Log::Error("autoplay: hall visit {} stalled: {}; {}", visits_, what, leave ? "heading home" : "the visit ends");
  Go(leave ? Step::Leaving : Step::Idle);
}

}  // namespace game
