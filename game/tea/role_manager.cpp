// role_manager.cpp: choosing the rows of the visit script and sending each visit's customers
#include "game/tea/role_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "game/level/level_manager.h"
#include "game/shell/data_manager.h"
#include "game/tea/talk_controller.h"
#include "game/tea/tea_manager.h"

// Runs an endless timetable that walks the buy table row by row and sends up to three customers
// per visit to the standing places. Start launches the loop, VisitRange picks the rows from story
// progress, and SendRole decides whether each customer can go. A refused customer leaves the
// timing unchanged, since the loop ignores SendRole's result.
MV_COMPONENT(RoleManager, Component) {
  MV_FIELD(points);
  MV_FIELD(roles);
  MV_FIELD(talkCrl);
}

// Past the last level, buy id 1100 starts at row 100, while 1010 gives 10 and is lifted to 20. An
// id of 1315 or more starts at row 21.
RoleManager::Range RoleManager::VisitRange(int passLevel, int curBuyId, int rowCount) {
  Range range;
  if (passLevel >= LevelManager::LastLevel()) {
    // After the story: resume after the last finished visit and run on to the end.
    int start = curBuyId < LAST_BUY_ID ? curBuyId - 1000 : AFTER_LAST_ROW;
    range.minIndex = std::max(start, FIRST_ROWS);
    range.maxIndex = rowCount;
  } else {
    range.minIndex = 0;
    range.maxIndex = FIRST_ROWS;
  }
  return range;
}

void RoleManager::Start() { mv::StartCoroutine(this, RoleEnter()); }

mv::Coroutine RoleManager::RoleEnter() {
  const auto& buy = DataManager::Instance()->GetBuyData();
  Range range = VisitRange(LevelManager::Instance()->PassLevel(), DataManager::Instance()->GetCurBuyId(),
                           static_cast<int>(buy.size()));
  minIndex = index = range.minIndex;
  // Clamping to the table size keeps buy[index] in bounds when the table has fewer than the 20
  // opening rows.
  maxIndex = std::min(range.maxIndex, static_cast<int>(buy.size()));
  if (minIndex >= maxIndex) {
    mv::LogError("RoleManager: the buy table has no rows from " + std::to_string(minIndex) + " (it has " +
                 std::to_string(buy.size()) + "); no customers come");
    co_return;
  }
  if (points.size() < 3) {
    mv::LogError("RoleManager: three standing places are needed");
    co_return;
  }
  middlePoint = points[1];
  for (;;) {
    while (middlePoint && middlePoint->isRole) co_await mv::WaitForSeconds{MIDDLE_POLL};
    curBuy = buy[index];
    if (++index >= maxIndex) index = minIndex;
    int id = curBuy->GetId();
    SendRole(curBuy->GetRole1(), curBuy->GetTalk1(), 0, true, id);
    co_await mv::WaitForSeconds{ROLE_GAP};
    SendRole(curBuy->GetRole2(), curBuy->GetTalk2(), 1, true, id);
    co_await mv::WaitForSeconds{ROLE_GAP};
    // The third place is not marked taken here, so this send does not block that place for the
    // next visit.
    SendRole(curBuy->GetRole3(), curBuy->GetTalk3(), 2, false, id);
    co_await mv::WaitForSeconds{VISIT_GAP};
  }
}

bool RoleManager::SendRole(int roleId, int talkId, int place, bool markTaken, int buyId) {
  if (roleId <= 0) return false;
  RolePoint* point = points[place].get();
  if (!point || point->isRole) return false;
  auto role = DataManager::Instance()->GetRoleById(roleId);
  // The role's index selects its figure, so it is checked against the list before use.
  if (!role || role->index < 0 || role->index >= static_cast<int>(roles.size()) || !roles[role->index]) {
    mv::LogError("RoleManager: visit " + std::to_string(buyId) + " names role " + std::to_string(roleId) +
                 ", which has no figure");
    return false;
  }
  if (TeaManager::Instance()->GetConBuyTea().empty()) {
    mv::LogWarning("RoleManager: no tea is sellable, so role " + std::to_string(roleId) + " of visit " +
                   std::to_string(buyId) + " stays away");
    return false;
  }
  // Reached once nothing can refuse the customer, so no dialogue is prepared for someone who stays
  // away. At position 24, talk 24 is not repeated but talk 25 is handed over.
  if (DataManager::Instance()->GetCurTalkId() < talkId && talkCrl)
    talkCrl->InitShowTalk(DataManager::Instance()->GetTalkByTalk(talkId));
  if (markTaken) point->isRole = true;
  roles[role->index]->RoleEnterMove(point, talkId, buyId);
  return true;
}
