/*
 * Maps type names to factories in one process-wide table, so each Create runs the stored factory
 * anew.
 */
#include "engine/anim/StateMachineBehaviours.h"

#include <map>
#include <utility>

namespace engine {
namespace {

// Built on the first call, so registering during static initialisation works whatever order the
// source files are initialised in.
std::map<std::string, StateMachineBehaviours::Factory>& Registry() {
  static std::map<std::string, StateMachineBehaviours::Factory> registry;
  return registry;
}

}  // namespace

void StateMachineBehaviours::Register(const std::string& name, Factory factory) { Registry()[name] = std::move(factory); }

bool StateMachineBehaviours::Has(const std::string& name) { return Registry().contains(name); }

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviours::Create(const std::string& name) {
  const auto found = Registry().find(name);
  return found != Registry().end() ? found->second() : nullptr;
}

}  // namespace engine
