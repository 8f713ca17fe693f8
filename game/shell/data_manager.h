// data_manager.h: the data store: table lookups and the saved money and dialogue state
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/shell/data_table.h"

class DataManager : public mv::Component {
 public:
  static inline const std::string MONEY_KEY = "moneyKey";
  static inline const std::string ALL_MONEY_KEY = "allMoney";
  static inline const std::string CUR_TALK_ID = "CUR_TALK_ID";
  static inline const std::string CUR_BUY_ID = "CUR_BUY_ID";
  static inline const std::string FIRST_START_KEY = "FirstStart";

  // The one data store; made on first use as a scene object named "DataManager", which then
  // loads the tables (once per run).
  static DataManager* Instance();

  // Run only: set by the tea shop the first time it reacts to the dialogue position.
  bool isStart = false;

  // --- tables ---
  Framework::Data::OrderedMap<int, std::vector<Framework::Data::LevelPtr>> GroupLevel() const;
  // Nullopt (logged) when the chapter has no level.
  std::optional<std::vector<Framework::Data::LevelPtr>> GetLevelListByStory(int story) const;
  const Framework::Data::OrderedMap<int, Framework::Data::StoryPtr>& GetStoryData() const;
  Framework::Data::LevelPtr GetLevelById(int id) const;
  std::vector<Framework::Data::TalkPtr> GetTalkByTalk(int talkId) const;
  const std::vector<Framework::Data::BuyPtr>& GetBuyData() const;
  Framework::Data::RolePtr GetRoleById(int id) const;
  const Framework::Data::OrderedMap<int, Framework::Data::TeaPtr>& GetTeaData() const;

  // --- saved state, read and written at every call ---
  int GetMoney() const;
  void SetMoney(int money);
  // Adds to the balance (unclamped) and fires ChangeMoney; 0 changes nothing.
  void ChangeMoney(int money);
  int GetAllMoney() const;
  // Adds a non-negative amount to the running total; a negative one changes nothing.
  void SetAllMoney(int money);
  int GetCurTalkId() const;
  // Fires ChangeTalkId before storing, so subscribers still read the previous group.
  void SetCurTalkId(int value);
  int GetCurBuyId() const;
  void SetCurBuyId(int value);
  int GetFirstStart() const;
  void SetFirstStart();

  void OnDestroy() override;
};
