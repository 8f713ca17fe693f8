// role_manager.h: the visit loop that sends customers to the three places at the counter
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "game/shell/data_table.h"
#include "game/tea/role_controller.h"
#include "game/tea/role_point.h"

namespace mv {
class Coroutine;
struct CoroutineId;
}  // namespace mv

class TalkController;

class RoleManager : public mv::Component {
 public:
  // Seconds between the customers of one visit, and after the last of them.
  static constexpr double ROLE_GAP = 1;
  static constexpr double VISIT_GAP = 15;
  static constexpr double MIDDLE_POLL = 1;
  // Rows of the opening loop, and where the loop of a finished story may start.
  static constexpr int FIRST_ROWS = 20;
  static constexpr int LAST_BUY_ID = 1315;
  static constexpr int AFTER_LAST_ROW = 21;

  std::vector<mv::Ref<RolePoint>> points;  // first, middle, third place
  std::vector<mv::Ref<RoleController>> roles;
  mv::Ref<TalkController> talkCrl;

  int minIndex = 0;
  int maxIndex = 0;
  int index = 0;

  // The rows the loop walks: [minIndex, maxIndex) of the buy table, from minIndex.
  struct Range {
    int minIndex = 0;
    int maxIndex = 0;
  };
  static Range VisitRange(int passLevel, int curBuyId, int rowCount);

  void Start() override;

 private:
  mv::Coroutine RoleEnter();
  // Sends the figure of `roleId` to place `place` for the visit `row`; false when nobody went.
  bool SendRole(int roleId, int talkId, int place, bool markTaken, int buyId);
  Framework::Data::BuyPtr curBuy;
  mv::Ref<RolePoint> middlePoint;
};
