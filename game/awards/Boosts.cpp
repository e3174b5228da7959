/*
 * Answers questions about the timed boosts by asking the archive each time; nothing is cached
 * here, so two calls can differ when a boost expires between them.
 */
#include "game/awards/Boosts.h"

#include "game/save/GameArchives.h"
#include "game/startup/GameSetting.h"

#include <cstdio>

namespace game {

bool Boosts::IsRunning(const std::string& name) { return GameArchives::IsRemainingTimeing(name); }

int Boosts::Running() {
  int running = 0;
  for (const char* name : kNames) running += IsRunning(name) ? 1 : 0;
  return running;
}

int Boosts::Multiplier() { return 2 * Running(); }

int Boosts::AdSeconds(const std::string& name) {
  const GameSetting& setting = GameSetting::Get();
  if (name == kDoubleTime) return setting.i_DoubleTime;
  if (name == kDoubleSpeed) return setting.i_DoubleSpeed;
  if (name == kDoubleEarnings) return setting.i_DoubleEarnings;
  return 0;
}

// An unknown name adds zero seconds.
void Boosts::Grant(const std::string& name) { GameArchives::AddRemainingTime(name, AdSeconds(name)); }

int Boosts::SecondsLeft(const std::string& name) {
  return static_cast<int>(GameArchives::GetRemainingTime(name, 0));
}

std::string Boosts::TimeText(int seconds) {
  // In C++ the remainder keeps the sign, so without this clamp -5 would print as "00:-5".
  if (seconds < 0) seconds = 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", (seconds / 60) % 60, seconds % 60);
  return text;
}

}  // namespace game
