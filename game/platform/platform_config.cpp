// platform_config.cpp: reads the SDK configuration; a bad file is named in the log, its values never
#include "game/platform/platform_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/json_text.h"
#include "engine/resources/resources.h"

namespace game {
namespace {

std::optional<nlohmann::json> ReadObject(const char* path) {
  auto text = mv::resources::ReadText(path);
  if (!text) {
    mv::LogError(std::string("platform config ") + path + " is missing");
    return std::nullopt;
  }
  auto json = mv::ParseJson(*text);
  // A top-level array or bare number can be valid JSON but is refused, because the settings are
  // looked up by member name.
  if (!json.is_object()) {
    mv::LogError(std::string("platform config ") + path + " is not a JSON object");
    return std::nullopt;
  }
  return json;
}

// Only the member's name goes to the log, so a mistyped value cannot leak through the message.
bool Text(const nlohmann::json& j, const char* path, const char* member, std::string& out) {
  auto it = j.find(member);
  // The order matters: the end iterator must not be dereferenced, and get<std::string> throws on a
  // value that is not a string. An empty string counts as missing, and on failure `out` keeps its
  // old value.
  if (it == j.end() || !it->is_string() || it->get<std::string>().empty()) {
    mv::LogError(std::string("platform config ") + path + ": \"" + member + "\" is missing or not a text");
    return false;
  }
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::optional<AdsSettings> LoadAdsSettings() {
  constexpr const char* kPath = "config/ads";
  auto j = ReadObject(kPath);
  if (!j) return std::nullopt;
  AdsSettings s;
  // The chain stops at the first bad member, so a failed load logs one line: with mediaName and
  // channel both missing, only mediaName is named. The half-filled settings are then dropped.
  bool ok = Text(*j, kPath, "mediaId", s.sdk.mediaId) && Text(*j, kPath, "mediaName", s.sdk.mediaName) &&
            Text(*j, kPath, "mediaKey", s.sdk.mediaKey) &&
            Text(*j, kPath, "mediaVersion", s.sdk.mediaVersion) &&
            Text(*j, kPath, "channel", s.sdk.channel) && Text(*j, kPath, "clientId", s.sdk.clientId) &&
            Text(*j, kPath, "rewardVideoSpaceId", s.rewardVideoSpaceId) &&
            Text(*j, kPath, "rewardName", s.rewardName);
  if (!ok) return std::nullopt;
  auto debug = j->find("debug");
  // Debug is on unless the file holds a plain false; a missing member or a text such as "false"
  // leaves it on.
  s.sdk.debug = debug == j->end() || !debug->is_boolean() || debug->get<bool>();
  auto amount = j->find("rewardAmount");
  // Optional, so nothing is logged: a missing amount, 2.5 or "2" gives 1. Whole numbers are taken
  // without a range check, zero and negatives included.
  s.rewardAmount = amount != j->end() && amount->is_number_integer() ? amount->get<int>() : 1;
  return s;
}

std::string LoadLoginClientId() {
  constexpr const char* kPath = "config/login";
  auto j = ReadObject(kPath);
  std::string id;
  // ReadObject or Text has already logged the cause; either way the id stays empty, which is how
  // the caller sees the failure.
  if (j) Text(*j, kPath, "clientId", id);
  return id;
}

}  // namespace game
