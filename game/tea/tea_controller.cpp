// tea_controller.cpp: building the tea list from the current rows and refreshing it
#include "game/tea/tea_controller.h"

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/shell/event_manager.h"
#include "game/tea/tea_manager.h"

// Builds one list entry per current tea row in Awake, then refills those same entries whenever
// RefreshTea fires. Entries and rows are matched by position, so the order of items must stay that
// of GetCurLevelTea.
MV_COMPONENT(TeaController, Component) {
  MV_FIELD(itemObj);
  MV_FIELD(content);
  MV_METHOD(InitTea);
  MV_METHOD(RefreshTea);
}

void TeaController::Awake() {
  if (itemObj) itemObj->SetActive(false);
  InitTea();
}

void TeaController::OnEnable() {
  EventManager::Instance()->RefreshTea.Subscribe(this, [this] { RefreshTea(); });
}

void TeaController::OnDisable() {
  if (EventManager* events = EventManager::Existing()) events->RefreshTea.Unsubscribe(this);
}

// Appends to items without clearing it, so a second call would add a second set of entries.
void TeaController::InitTea() {
  if (!itemObj || !content) {
    mv::LogError("TeaController: the list has no entry template or no content");
    return;
  }
  for (const auto& tea : TeaManager::Instance()->GetCurLevelTea()) {
    mv::GameObject* clone = mv::Instantiate(itemObj.get(), content.get());
    clone->SetLocalEulerAngles({0, 0, 0});
    clone->SetLocalScale({1, 1, 1});
    clone->SetLocalPosition({0, 0, 0});
    // The template was switched off in Awake, so each entry is switched on explicitly.
    clone->SetActive(true);
    TeaItem* item = clone->GetComponent<TeaItem>();
    if (!item) {
      mv::LogError("TeaController: the entry template has no TeaItem");
      mv::GameObject::Destroy(clone);
      // Every further copy would come from the same template, so building stops at the first one
      // without a TeaItem.
      return;
    }
    item->InitItem(tea);
    items.push_back(item);
  }
}

void TeaController::RefreshTea() {
  const auto& teas = TeaManager::Instance()->GetCurLevelTea();
  // A type whose saved grade matches no row drops out, so guard both lengths.
  for (size_t i = 0; i < teas.size() && i < items.size(); ++i)
    if (items[i]) items[i]->InitItem(teas[i]);
}
