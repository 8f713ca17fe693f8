// data_manager.cpp: the data store: lazy table loading and the saved money and dialogue state
#include "game/shell/data_manager.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/settings/settings.h"
#include "game/shell/event_manager.h"
#include "game/shell/table_queries.h"

using namespace Framework::Data;

MV_COMPONENT(DataManager, Component) {}

namespace {
DataManager* g_instance = nullptr;
// Sums that would leave the int range stop at its edge rather than wrap (or be undefined).
int SaturatedAdd(int a, int b) {
  long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
}  // namespace

DataManager* DataManager::Instance() {
  if (g_instance) return g_instance;
  g_instance = mv::Scene::Current().CreateObject("DataManager")->AddComponent<DataManager>();
  // The tables are static and outlive the scene object. LoadTextAsset marks them loaded before
  // reading, so a failed load is not retried by later requests.
  if (!DataTable::loaded && !DataTable::LoadTextAsset())
    mv::LogError("DataManager: the data tables did not load completely");
  return g_instance;
}

void DataManager::OnDestroy() {
  if (g_instance == this) g_instance = nullptr;
}

OrderedMap<int, std::vector<LevelPtr>> DataManager::GroupLevel() const { return TableQueries::GroupLevel(); }
std::optional<std::vector<LevelPtr>> DataManager::GetLevelListByStory(int story) const {
  return TableQueries::GetLevelListByStory(story);
}
const OrderedMap<int, StoryPtr>& DataManager::GetStoryData() const { return DataTable::story; }
LevelPtr DataManager::GetLevelById(int id) const { return TableQueries::GetLevelById(id); }
std::vector<TalkPtr> DataManager::GetTalkByTalk(int talkId) const { return TableQueries::GetTalkByTalk(talkId); }
const std::vector<BuyPtr>& DataManager::GetBuyData() const { return DataTable::_buy; }
RolePtr DataManager::GetRoleById(int id) const { return TableQueries::GetRoleById(id); }
const OrderedMap<int, TeaPtr>& DataManager::GetTeaData() const { return DataTable::tea; }

int DataManager::GetMoney() const { return mv::Prefs().GetInt(MONEY_KEY, 1000); }

void DataManager::SetMoney(int money) {
  mv::PrefsTransaction together;
  SetAllMoney(money);
  mv::Prefs().SetInt(MONEY_KEY, money);
}

void DataManager::ChangeMoney(int money) {
  if (money == 0) return;
  SetMoney(SaturatedAdd(GetMoney(), money));
  EventManager::Instance()->ChangeMoney.Fire();
}

int DataManager::GetAllMoney() const { return mv::Prefs().GetInt(ALL_MONEY_KEY, 0); }

void DataManager::SetAllMoney(int money) {
  // The total grows by the new balance, not by the change; spending raises it too.
  if (money < 0) return;
  mv::Prefs().SetInt(ALL_MONEY_KEY, SaturatedAdd(mv::Prefs().GetInt(ALL_MONEY_KEY, 0), money));
}

int DataManager::GetCurTalkId() const { return mv::Prefs().GetInt(CUR_TALK_ID, 0); }

void DataManager::SetCurTalkId(int value) {
  EventManager::Instance()->ChangeTalkId.Fire();
  mv::Prefs().SetInt(CUR_TALK_ID, value);
}

int DataManager::GetCurBuyId() const { return mv::Prefs().GetInt(CUR_BUY_ID, 1001); }
void DataManager::SetCurBuyId(int value) { mv::Prefs().SetInt(CUR_BUY_ID, value); }
int DataManager::GetFirstStart() const { return mv::Prefs().GetInt(FIRST_START_KEY, 0); }
void DataManager::SetFirstStart() { mv::Prefs().SetInt(FIRST_START_KEY, 1000); }
