/*
 * Forwards a static preference interface to one process-wide PrefsDatabase held in a
 * function-local static. Open must come first: until then the accessors fail their check and
 * return a fallback, and afterwards reads and writes go to the database's in-memory state until
 * Save commits them. Save turns a PrefsError into a log line, a call to the one registered handler
 * and a false result, whereas Open lets the error reach its caller.
 */
#include "engine/services/PlayerPrefs.h"

#include "engine/core/Precondition.h"
#include "engine/core/Log.h"
#include "engine/services/Folders.h"
#include "engine/services/PrefsDatabase.h"
#include "engine/services/PrefsError.h"

#include <memory>

namespace engine {
namespace {

// The handler lives apart from the store, so it survives Close and a later Open.
std::function<void(const PrefsError&)>& SaveFailedHandler() {
  static std::function<void(const PrefsError&)> handler;
  return handler;
}

std::unique_ptr<PrefsDatabase>& Store() {
  static std::unique_ptr<PrefsDatabase> store;
  return store;
}

// Callers check IsOpen first; dereferencing an empty pointer here is undefined.
PrefsDatabase& OpenStore() { return *Store(); }

constexpr char kOpenFirst[] = "open the store with PlayerPrefs::Open before using it";

// The kind must match exactly: an int saved under key is not converted when a float is asked for,
// so GetFloat gives its default.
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
    // A filesystem error while finding the data folder becomes a PrefsError, the type Open
    // promises.
    throw PrefsError(PrefsError::Reason::Inaccessible, error.path1() / "prefs.sqlite3", error.what());
  }
}

}  // namespace

void PlayerPrefs::Open(std::optional<std::filesystem::path> path) {
  // The old store is destroyed before the new one is built, so two are never open on the same path
  // at once; if building throws, the store stays closed.
  Store().reset();
  Store() = std::make_unique<PrefsDatabase>(path ? *path : DefaultPath());
  for (const SetAsideRow& row : Store()->SetAsideRows()) {
    Log::Error("the saved value under \"{}\" in {} is set aside: {}", row.key, Store()->Path().string(), row.reason);
  }
}

void PlayerPrefs::Close() { Store().reset(); }

bool PlayerPrefs::IsOpen() { return Store() != nullptr; }

std::filesystem::path PlayerPrefs::Path() {
  ENGINE_CHECK_OR(IsOpen(), {}, kOpenFirst);
  return OpenStore().Path();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  ENGINE_CHECK_OR(IsOpen(), defaultValue, kOpenFirst);
  return Get(key, defaultValue);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  ENGINE_CHECK_OR(IsOpen(), defaultValue, kOpenFirst);
  return Get(key, defaultValue);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  ENGINE_CHECK_OR(IsOpen(), defaultValue, kOpenFirst);
  return Get(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  ENGINE_CHECK(IsOpen(), kOpenFirst);
  OpenStore().Set(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  ENGINE_CHECK(IsOpen(), kOpenFirst);
  OpenStore().Set(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  ENGINE_CHECK(IsOpen(), kOpenFirst);
  OpenStore().Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  ENGINE_CHECK_OR(IsOpen(), false, kOpenFirst);
  return OpenStore().Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  ENGINE_CHECK(IsOpen(), kOpenFirst);
  OpenStore().Delete(key);
}

void PlayerPrefs::DeleteAll() {
  ENGINE_CHECK(IsOpen(), kOpenFirst);
  OpenStore().DeleteAll();
}

bool PlayerPrefs::Save() {
  ENGINE_CHECK_OR(IsOpen(), false, kOpenFirst);
  PrefsDatabase& store = OpenStore();
  try {
    store.Save();
    return true;
  } catch (const PrefsError& error) {
    Log::Error("{}", error.what());
    // The handler runs before Save returns, with the failed changes still pending.
    if (SaveFailedHandler()) SaveFailedHandler()(error);
    return false;
  }
}

void PlayerPrefs::OnSaveFailed(std::function<void(const PrefsError& error)> handler) {
  SaveFailedHandler() = std::move(handler);
}

bool PlayerPrefs::HasUnsavedChanges() {
  ENGINE_CHECK_OR(IsOpen(), false, kOpenFirst);
  return OpenStore().HasUnsavedChanges();
}

void PlayerPrefs::SetAside(const std::string& key, const std::string& reason) {
  ENGINE_CHECK(IsOpen(), kOpenFirst);
  // The database ignores a key with no saved value, so a grown list is the sign that a row was
  // really set aside and needs a log line.
  const std::size_t before = OpenStore().SetAsideRows().size();
  OpenStore().SetAside(key, reason);
  if (OpenStore().SetAsideRows().size() != before) {
    Log::Error("the saved value under \"{}\" in {} is set aside: {}", key, OpenStore().Path().string(), reason);
  }
}

std::vector<SetAsideRow> PlayerPrefs::SetAsideRows() {
  ENGINE_CHECK_OR(IsOpen(), {}, kOpenFirst);
  return OpenStore().SetAsideRows();
}

std::optional<std::filesystem::path> PlayerPrefs::Backup() {
  ENGINE_CHECK_OR(IsOpen(), std::nullopt, kOpenFirst);
  return OpenStore().Backup();
}

std::vector<std::string> PlayerPrefs::Keys() {
  ENGINE_CHECK_OR(IsOpen(), {}, kOpenFirst);
  return OpenStore().Keys();
}

}  // namespace engine
