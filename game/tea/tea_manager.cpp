// tea_manager.cpp: the tea catalogue over the tea table and the saved grades and sold counts
#include "game/tea/tea_manager.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/settings/settings.h"
#include "game/tea/free_video.h"
#include "game/shell/data_manager.h"

using Framework::Data::TeaPtr;

namespace {
// Joins the static tea table with the grades and sold counts kept in the preferences.
// GetCurLevelTea picks the row matching each type's saved grade, writes the live values into it
// and caches the list; GetConBuyTea and GetRandomTea read that cache, so it must be refreshed
// before they are useful. Upgrades and sales change only the preferences and show up at the next
// refresh.
std::unique_ptr<TeaManager> g_instance;
}

TeaManager* TeaManager::Instance() {
  if (!g_instance) g_instance.reset(new TeaManager());
  return g_instance.get();
}

// Pointers and references obtained from the old instance dangle after this.
void TeaManager::ResetInstance() { g_instance.reset(); }

TeaManager::TeaManager() {
  // Must precede CountTeaGroup, which would otherwise group an empty table.
  DataManager::Instance();  // loads the tables on first use
  CountTeaGroup();
}

void TeaManager::CountTeaGroup() {
  for (const auto& [id, tea] : Framework::Data::DataTable::tea) teaGroups[tea->type].push_back(tea);
}

const std::vector<TeaPtr>& TeaManager::GetCurLevelTea() {
  curLevelTeas.clear();
  int allMoney = DataManager::Instance()->GetAllMoney();
  for (const auto& [id, tea] : Framework::Data::DataTable::tea) {
    int grade = GetTeaLevel(tea->type);
    // A type with saved grade 2 contributes only its level 2 row; an unsaved type counts as grade
    // 1.
    if (grade != tea->level) continue;
    tea->curGrade = grade;
    tea->curBuyNum = GetBuyTeaNum(tea->type);
    // Unlocking compares with GetAllMoney, and an equal amount is enough: condition 500 opens at
    // 500, not at 499.
    tea->isCanBuy = tea->condition <= allMoney;
    curLevelTeas.push_back(tea);
  }
  return curLevelTeas;
}

std::vector<TeaPtr> TeaManager::GetConBuyTea() const {
  std::vector<TeaPtr> out;
  for (const TeaPtr& tea : curLevelTeas)
    if (tea->isCanBuy) out.push_back(tea);
  return out;
}

TeaPtr TeaManager::GetRandomTea() const {
  std::vector<TeaPtr> canBuy = GetConBuyTea();
  if (canBuy.empty()) {
    mv::LogWarning("TeaManager: no tea is sellable");
    return nullptr;
  }
  return canBuy[mv::Random::Range(0, static_cast<int>(canBuy.size()))];
}

void TeaManager::UpGrade(int teaId) {
  int old = GetTeaLevel(teaId);
  // Grade 5 stays 5. The clamp lives here, as SetTeaLevel stores whatever it is given.
  SetTeaLevel(teaId, std::min(old + 1, MAX_GRADE));
  // The grade is raised whatever the video does.
  if (old == VIDEO_GRADE) FreeVideo::Play();
}

int TeaManager::GetTeaLevel(int teaId) const { return mv::Prefs().GetInt(TEA_KEY + std::to_string(teaId), 1); }

void TeaManager::SetTeaLevel(int teaId, int grade) { mv::Prefs().SetInt(TEA_KEY + std::to_string(teaId), grade); }

int TeaManager::GetBuyTeaNum(int TeaType) const {
  return mv::Prefs().GetInt(TEA_BUY_KEY + std::to_string(TeaType), 0);
}

void TeaManager::SetBuyTeaNum(int TeaType, int Num) {
  mv::Prefs().SetInt(TEA_BUY_KEY + std::to_string(TeaType), Num);
}

void TeaManager::ChangeTeaNum(int teaType) { SetBuyTeaNum(teaType, GetBuyTeaNum(teaType) + 1); }

const std::vector<TeaPtr>* TeaManager::GetTeaByType(int teaType) const {
  auto it = teaGroups.find(teaType);
  return it == teaGroups.end() ? nullptr : &it->second;
}

TeaPtr TeaManager::GetTeaTempByLevel(int type, int level) const {
  const std::vector<TeaPtr>* group = GetTeaByType(type);
  if (!group) return nullptr;
  for (const TeaPtr& tea : *group)
    if (tea->level == level) return tea;
  return nullptr;
}
