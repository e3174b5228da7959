/*
 * Flushes stdout after each line, so a piped reader sees it immediately.
 */
#include "game/dev/PrintResult.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace game {

void PrintResult(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
  engine::Log::Info("autoplay: {}", line);
}

}  // namespace game
