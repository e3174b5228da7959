/*
 * Keeps the installed finder in a function-local static, built on first use, and answers class
 * lookups with nullptr while it is empty.
 */
#include "game/platform/NativeBridge.h"

namespace game {
namespace {

NativeBridge::ClassFinder& Finder() {
  static NativeBridge::ClassFinder finder;
  return finder;
}

}  // namespace

void NativeBridge::SetClassFinder(ClassFinder finder) { Finder() = std::move(finder); }

std::shared_ptr<NativeBridge> NativeBridge::FindClass(std::string_view className) {
  return Finder() ? Finder()(className) : nullptr;
}

}  // namespace game
