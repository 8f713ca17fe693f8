// config_files_test.cpp: the packaged SDK configuration has every value, in the form the SDKs expect
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/resources.h"

namespace {

// Checks the packaged ads and login settings for length, permitted characters and fixed values.
// Read turns a resource into JSON, and Only applies one of the character functions to a whole
// string. The client id is stored in both files and has to match, so a change in one needs the
// same change in the other.
nlohmann::json Read(const char* path) {
  auto text = mv::resources::ReadText(path);
  EXPECT_TRUE(text) << path;
  // A missing resource is reported above and then read as an empty object, so the first at()
  // throws instead of a parse failing.
  return nlohmann::json::parse(text.value_or("{}"));
}

bool Only(const std::string& s, int (*allowed)(int)) {
  // Taking unsigned char keeps bytes above 127 from reaching the character functions as negative
  // values. An empty string passes, so lengths are checked separately.
  return std::all_of(s.begin(), s.end(), [&](unsigned char c) { return allowed(c) != 0; });
}

// Plain functions have one clear address for Only's pointer parameter, while the standard names
// can be overloaded.
int Digit(int c) { return std::isdigit(c); }
int Alnum(int c) { return std::isalnum(c); }
int LowerAlnum(int c) { return std::isdigit(c) || std::islower(c); }

TEST(ConfigFilesTest, AdsAndLoginConfigurationHaveTheirForms) {
  const auto ads = Read("config/ads");
  const auto login = Read("config/login");
  const std::string clientId = login.at("clientId");
  EXPECT_EQ(clientId.size(), 18u);
  EXPECT_TRUE(Only(clientId, LowerAlnum));
  EXPECT_EQ(ads.at("clientId"), clientId);

  for (const char* id : {"mediaId", "rewardVideoSpaceId"}) {
    const std::string value = ads.at(id);
    EXPECT_EQ(value.size(), 7u) << id;
    EXPECT_TRUE(Only(value, Digit)) << id;
  }
  const std::string key = ads.at("mediaKey");
  EXPECT_EQ(key.size(), 64u);
  EXPECT_TRUE(Only(key, Alnum));
  EXPECT_EQ(ads.at("mediaName"), "Marivelle");
  EXPECT_EQ(ads.at("mediaVersion"), "1");
  EXPECT_EQ(ads.at("rewardName"), "获得体力");
  EXPECT_EQ(ads.at("rewardAmount"), 1);
  EXPECT_TRUE(ads.at("debug").is_boolean());
  EXPECT_FALSE(ads.at("channel").get<std::string>().empty());
}

}  // namespace
