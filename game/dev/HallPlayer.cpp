#include "game/dev/HallPlayer.h"

#include "game/awards/AwardControl.h"
#include "game/awards/GroupHUD.h"
#include "game/awards/GroupHUDPanel.h"
#include "game/awards/GroupPanel.h"
#include "game/awards/LevelUpPanel.h"
#include "game/dev/PlayerHands.h"
#include "game/exhibition/ExhibitionCameraControl.h"
#include "game/scene/GameScene.h"
#include "game/startup/BtnToGameScene.h"
#include "game/startup/LoadingScene.h"
#include "game/ui/HomePanel.h"
#include "game/ui/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Screen.h"
#include "engine/tween/Tweens.h"

#include <cstdio>

namespace game {
namespace {

/// Share of the screen width of one slide: past the rig's threshold of about 0.22.
constexpr float kSlideShare = 0.25f;
/// Frames of one slide.
constexpr int kSlideFrames = 16;
/// Slides tried toward one area before it is given up as out of reach.
constexpr int kMostSlides = 8;

template <class T>
T* OpenPanel() {
  for (T* panel : FindLoadedComponents<T>()) {
    if (panel->isActiveAndEnabled()) return panel;
  }
  return nullptr;
}

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  engine::Log::Info("autoplay: {}", line);
}

bool InHall() {
  return engine::SceneManager::GetActiveScene()->name() == "ExhibitionScene" && !LoadingScene::Loading() &&
         AwardControl::Instance() != nullptr;
}

/// The home screen, ready for the player's next choice.
HomePanel* ReadyHome() {
  GameScene* scene = GameScene::Instance();
  if (scene == nullptr || !scene->b_CanStartGame || scene->b_StartGame || LoadingScene::Loading()) return nullptr;
  HomePanel* home = scene->sHomePanel.get();
  if (home == nullptr || home->b_FlyAwark || OpenPanel<LevelUpPanel>() != nullptr) return nullptr;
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
  inVisit_ += dt;
  CutShortWhenOverdue();
  if (step_ == Step::Idle) return false;
  if (hands.Busy()) return true;
  inStep_ += dt;
  inHall_ += dt;
  AwardControl* hall = AwardControl::Instance();
  switch (step_) {
    case Step::Entering:
      if (inStep_ < kLook) return true;
      if (HomePanel* home = ReadyHome(); home != nullptr && hands.TapButton(HallButton(*home))) {
        Go(Step::Opening);
      } else {
        GiveUp("the exhibition button went away");
      }
      return true;
    case Step::Opening:
      if (InHall()) {
        inHall_ = 0;
        Go(Step::Touring);
      } else if (inStep_ > kScreenWait) {
        GiveUp("the hall never opened");
      }
      return true;
    case Step::Touring:
      if (hall == nullptr) return true;
      // The hall prepares itself in its first frame; a tour of new exhibits then holds the taps.
      if (hall->sGroupHUDPanel && inStep_ >= kLook && !hall->b_BanTouch && CameraAtRest(*hall)) {
        area_ = NextArea(*hall, -1);
        Go(area_ < 0 ? Step::OpeningGroup : Step::Sliding);
      } else if (inStep_ > kScreenWait) {
        GiveUp("the tour never ended");
      }
      return true;
    case Step::Sliding: return hall == nullptr || Slide(hands, *hall);
    case Step::Collecting: return hall == nullptr || Collect(hands, *hall);
    case Step::OpeningGroup: return hall == nullptr || TapGroup(hands, *hall);
    case Step::Looking:
    case Step::Closing: return hall == nullptr || Look(hands, *hall);
    case Step::Staying:
      if (inHall_ >= seconds_) Go(Step::Leaving);
      return true;
    case Step::Leaving: return Leave(hands);
    case Step::Idle: break;
  }
  return false;
}

bool HallPlayer::Due(int wins) const {
  return step_ != Step::Idle || (every_ > 0 && wins > 0 && wins % every_ == 0 && wins != visitedAt_);
}

bool HallPlayer::Start(PlayerHands& hands, int wins, float dt) {
  if (!Due(wins)) return false;
  HomePanel* home = ReadyHome();
  // Before the first treasure is kept the home panel has no way to the hall: the visit waits
  // for the home screen a while, then is dropped.
  if (home == nullptr || hands.Busy() || !PlayerHands::ButtonPoint(HallButton(*home))) {
    awaited_ += dt;
    if (awaited_ > kScreenWait) visitedAt_ = wins;
    return false;
  }
  visitedAt_ = wins;
  awaited_ = 0;
  inVisit_ = 0;
  Go(Step::Entering);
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
    engine::Log::Info("autoplay: hall area_{} is out of reach", area_);
    area_ = NextArea(hall, area_);
    Go(area_ < 0 ? Step::OpeningGroup : Step::Sliding);
    return true;
  }
  // A finger moving left brings the next area in.
  const float width = static_cast<float>(engine::Screen::width());
  const float y = static_cast<float>(engine::Screen::height()) * 0.45f;
  const float from = width * 0.5f;
  const float to = camera->i_NowCameraIndex < area_ ? from - kSlideShare * width : from + kSlideShare * width;
  hands.Down({from, y});
  for (int i = 1; i <= kSlideFrames; ++i) hands.Move({from + (to - from) * i / kSlideFrames, y});
  hands.Up();
  return true;
}

bool HallPlayer::Collect(PlayerHands& hands, AwardControl& hall) {
  if (inStep_ < kArrival) return true;
  const AwardArea& area = hall.lis_AwardArea[area_];
  GroupHUD* bubble = area.sGroupHUD.get();
  if (bubble != nullptr && tapped_ && !bubble->b_UpdateTime) {
    Print("hall " + area.s_AreaName + " collected " + (bubble->tx_info ? bubble->tx_info->text() : std::string("?")));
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
  if (OpenPanel<GroupPanel>() != nullptr) {
    Go(Step::Looking);
    return true;
  }
  if (inStep_ > kScreenWait) {
    Go(Step::Staying);
    return true;
  }
  if (!CameraAtRest(hall)) return true;
  const int current = hall.sExhibitionControl->i_NowCameraIndex;
  for (const AwardGroup& group : hall.lis_AwardArea[current].lis_AwardGroup) {
    if (!group.b_HasUnlock || !group.go_Group) continue;
    const auto* collider = group.go_Group->GetComponent<engine::BoxCollider>();
    const engine::Vector3 centre =
        group.go_Group->transform()->TransformPoint(collider != nullptr ? collider->center() : engine::Vector3::zero());
    const std::optional<engine::Vector2> point = PlayerHands::WorldPoint(centre);
    if (!point || !PlayerHands::HitsCollider(*point, group.go_Group.get())) continue;
    hands.Down(*point);
    hands.Up();
    return true;
  }
  Go(Step::Staying);
  return true;
}

bool HallPlayer::Look(PlayerHands& hands, AwardControl& hall) {
  GroupPanel* panel = OpenPanel<GroupPanel>();
  if (step_ == Step::Closing) {
    if (!hall.b_OpenGroupPanel || inStep_ > kScreenWait) Go(Step::Staying);
    return true;
  }
  // The rig takes no drags during a close-up: it is at rest once its glide has ended.
  const bool gliding = engine::Tweens::IsTweening(hall.sExhibitionControl->tran_MoveCamera.get());
  if (panel == nullptr || gliding || inStep_ < kLook) {
    if (inStep_ > kScreenWait) Go(Step::Staying);
    return true;
  }
  if (onMoment) onMoment("group");
  Print("hall group " + std::to_string(panel->lis_Item.size()) + " exhibits holding " +
        (panel->tx_earnings ? panel->tx_earnings->text() : std::string("?")));
  if (hands.TapButton(panel->btn_back.get())) Go(Step::Closing);
  return true;
}

bool HallPlayer::Leave(PlayerHands& hands) {
  if (ReadyHome() != nullptr && !InHall()) {
    Go(Step::Idle);
    return false;
  }
  if (inStep_ > kScreenWait) {
    GiveUp("the way back home never came");
    return false;
  }
  if (!InHall() || tapped_) return true;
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

void HallPlayer::Go(Step step) {
  step_ = step;
  inStep_ = 0;
  slides_ = 0;
  tapped_ = false;
}

void HallPlayer::CutShortWhenOverdue() {
  const float due = seconds_ + kVisitSlack;
  if (inVisit_ <= due) return;
  if (step_ != Step::Leaving) {
    engine::Log::Error("autoplay: hall visit overdue after {:.0f} s: heading home", inVisit_);
    Go(Step::Leaving);
  } else if (inVisit_ > due + kScreenWait) {
    GiveUp("the visit never ended");
  }
}

void HallPlayer::GiveUp(const char* why) {
  engine::Log::Error("autoplay: hall visit given up: {}", why);
  Go(Step::Idle);
}

}  // namespace game
