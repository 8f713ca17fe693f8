// tea_manager.h: the tea catalogue: current grade and sold count of every tea type, upgrades
#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/shell/data_table.h"

class TeaManager {
 public:
  static inline const std::string TEA_KEY = "TeaKey";
  static inline const std::string TEA_BUY_KEY = "TeaBuyKey";
  static constexpr int MAX_GRADE = 5;
  // The step whose upgrade also plays a rewarded video (3 → 4).
  static constexpr int VIDEO_GRADE = 3;

  // Made on first use; the tea table must be loadable then (DataManager loads it).
  static TeaManager* Instance();
  // Tests: forget the instance so the next Instance() groups the tables afresh.
  static void ResetInstance();

  // The refreshed current row of every type, in table order.
  const std::vector<Framework::Data::TeaPtr>& GetCurLevelTea();
  // The sellable rows of the list as last computed, in the same order.
  std::vector<Framework::Data::TeaPtr> GetConBuyTea() const;
  // A uniformly chosen sellable row; null (logged) when none is sellable.
  Framework::Data::TeaPtr GetRandomTea() const;
  // Raises the type's grade by one, at most to MAX_GRADE; the 3 → 4 step plays a video.
  void UpGrade(int teaId);

  int GetTeaLevel(int teaId) const;
  void SetTeaLevel(int teaId, int grade);
  int GetBuyTeaNum(int TeaType) const;
  void SetBuyTeaNum(int TeaType, int Num);
  void ChangeTeaNum(int teaType);

  // Null when the type has no rows.
  const std::vector<Framework::Data::TeaPtr>* GetTeaByType(int teaType) const;
  Framework::Data::TeaPtr GetTeaTempByLevel(int type, int level) const;
  const std::map<int, std::vector<Framework::Data::TeaPtr>>& GetTeaGroups() const { return teaGroups; }

 private:
  TeaManager();
  void CountTeaGroup();

  std::map<int, std::vector<Framework::Data::TeaPtr>> teaGroups;
  std::vector<Framework::Data::TeaPtr> curLevelTeas;
};
