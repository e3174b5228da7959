#include "engine/services/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/services/Folders.h"
#include "engine/services/PrefsDatabase.h"
#include "engine/services/PrefsError.h"

#include <memory>

namespace engine {
namespace {

std::function<void(const PrefsError&)>& SaveFailedHandler() {
  static std::function<void(const PrefsError&)> handler;
  return handler;
}

std::unique_ptr<PrefsDatabase>& Store() {
  static std::unique_ptr<PrefsDatabase> store;
  return store;
}

PrefsDatabase& OpenStore() {
  if (!Store()) throw PrefsError(PrefsError::Reason::NotOpen, {}, "call PlayerPrefs::Open first");
  return *Store();
}

template <class T>
T Get(const std::string& key, const T& defaultValue) {
  const PrefValue* value = OpenStore().Find(key);
  const T* typed = value != nullptr ? std::get_if<T>(value) : nullptr;
  return typed != nullptr ? *typed : defaultValue;
}

std::filesystem::path DefaultPath() {
  try {
    return Folders::Data() / "prefs.sqlite3";
  } catch (const std::filesystem::filesystem_error& error) {
    throw PrefsError(PrefsError::Reason::Inaccessible, error.path1() / "prefs.sqlite3", error.what());
  }
}

}  // namespace

void PlayerPrefs::Open(std::optional<std::filesystem::path> path) {
  Store().reset();
  Store() = std::make_unique<PrefsDatabase>(path ? *path : DefaultPath());
  for (const SetAsideRow& row : Store()->SetAsideRows()) {
    Log::Error("the saved value under \"{}\" in {} is set aside: {}", row.key, Store()->Path().string(), row.reason);
  }
}

void PlayerPrefs::Close() { Store().reset(); }

bool PlayerPrefs::IsOpen() { return Store() != nullptr; }

std::filesystem::path PlayerPrefs::Path() { return OpenStore().Path(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Get(key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) { OpenStore().Set(key, value); }

void PlayerPrefs::SetFloat(const std::string& key, float value) { OpenStore().Set(key, value); }

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  OpenStore().Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) { return OpenStore().Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(const std::string& key) { OpenStore().Delete(key); }

void PlayerPrefs::DeleteAll() { OpenStore().DeleteAll(); }

bool PlayerPrefs::Save() {
  PrefsDatabase& store = OpenStore();
  try {
    store.Save();
    return true;
  } catch (const PrefsError& error) {
    Log::Error("{}", error.what());
    if (SaveFailedHandler()) SaveFailedHandler()(error);
    return false;
  }
}

void PlayerPrefs::OnSaveFailed(std::function<void(const PrefsError& error)> handler) {
  SaveFailedHandler() = std::move(handler);
}

bool PlayerPrefs::HasUnsavedChanges() { return OpenStore().HasUnsavedChanges(); }

void PlayerPrefs::SetAside(const std::string& key, const std::string& reason) {
  const std::size_t before = OpenStore().SetAsideRows().size();
  OpenStore().SetAside(key, reason);
  if (OpenStore().SetAsideRows().size() != before) {
    Log::Error("the saved value under \"{}\" in {} is set aside: {}", key, OpenStore().Path().string(), reason);
  }
}

std::vector<SetAsideRow> PlayerPrefs::SetAsideRows() { return OpenStore().SetAsideRows(); }

std::optional<std::filesystem::path> PlayerPrefs::Backup() { return OpenStore().Backup(); }

std::vector<std::string> PlayerPrefs::Keys() { return OpenStore().Keys(); }

}  // namespace engine
