// The value forms of the preference wrapper: double texts (which must read back exactly),
// Base64 and DES texts.
#include "game/save/CPrefs.h"
#include "game/save/EncryptHelper.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/services/Base64.h"
#include "engine/services/Des.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsole(false);
  engine::Resources::UseDefaultRoots();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto number = game::CPrefs::TryStringToDouble(text); number && !std::isnan(*number)) {
    const auto back = game::CPrefs::TryStringToDouble(game::CPrefs::DoubleToString(*number));
    if (!back || *back != *number) std::abort();  // a written double must read back exactly
  }
  game::CPrefs::StringToDouble(text);
  engine::Base64::Decode(text);
  game::EncryptHelper::DESDecrypt(text, "");
  if (size >= 8) {
    const std::span<const std::uint8_t> bytes(data, size);
    engine::Des::DecryptEcbPkcs7(bytes.subspan(8), bytes.first(8));
  }
  return 0;
}
