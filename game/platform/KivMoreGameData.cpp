#include "game/platform/KivMoreGameData.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::json;

template <class Visit>
void Fields(KivMoreGameData& d, Visit&& v) {
  v("timestamp", d.timestamp);
  v("enable", d.enable);
  v("bundleId", d.bundleId);
  v("info", d.info);
}

template <class Visit>
void Fields(MoreGameInfo& g, Visit&& v) {
  v("bundleID", g.bundleID);
  v("name", g.name);
  v("title", g.title);
  v("buttonText", g.buttonText);
  v("gif", g.gif);
  v("gifFileName", g.gifFileName);
  v("gifHash", g.gifHash);
  v("url", g.url);
  v("priority", g.priority);
}

class Reader {
 public:
  Reader(std::string_view file, std::vector<std::string>& problems) : file_(file), problems_(problems) {}

  template <class T>
  void Record(const Json& j, const std::string& where, T& record) {
    Fields(record, [&](const char* name, auto& field) {
      const auto found = j.find(name);
      if (found != j.end()) Read(*found, where.empty() ? std::string(name) : where + "." + name, field);
    });
  }

 private:
  void Problem(const std::string& where, std::string_view what) {
    problems_.push_back(fmt::format("{}: \"{}\" {}", file_, where, what));
  }

  void Read(const Json& j, const std::string& where, std::string& out) {
    if (!j.is_string()) return Problem(where, "is not a text");
    out = j.get<std::string>();
  }

  void Read(const Json& j, const std::string& where, bool& out) {
    if (!j.is_boolean()) return Problem(where, "is not true or false");
    out = j.get<bool>();
  }

  void Read(const Json& j, const std::string& where, std::int64_t& out) {
    if (!j.is_number_integer()) return Problem(where, "is not a whole number");
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      return Problem(where, "is out of range");
    }
    out = j.get<std::int64_t>();
  }

  void Read(const Json& j, const std::string& where, int& out) {
    std::int64_t wide = out;
    const std::size_t before = problems_.size();
    Read(j, where, wide);
    if (problems_.size() != before) return;
    if (wide < INT32_MIN || wide > INT32_MAX) return Problem(where, "is out of range");
    out = static_cast<int>(wide);
  }

  void Read(const Json& j, const std::string& where, std::vector<MoreGameInfo>& out) {
    if (!j.is_array()) return Problem(where, "is not an array");
    out.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
      const std::string at = fmt::format("{}[{}]", where, i);
      if (!j[i].is_object()) {
        Problem(at, "is not an object");
        continue;
      }
      Record(j[i], at, out.emplace_back());
    }
  }

  std::string_view file_;
  std::vector<std::string>& problems_;
};

}  // namespace

std::optional<KivMoreGameData> KivMoreGameData::Parse(std::string_view text, std::string_view file,
                                                      std::vector<std::string>& problems) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    problems.push_back(fmt::format("{}: is not JSON", file));
    return std::nullopt;
  }
  if (!j.is_object()) {
    problems.push_back(fmt::format("{}: is not a JSON object", file));
    return std::nullopt;
  }
  KivMoreGameData data;
  Reader(file, problems).Record(j, "", data);
  return data;
}

}  // namespace game
