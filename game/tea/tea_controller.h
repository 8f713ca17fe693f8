// tea_controller.h: the scrolling tea list, one entry per tea type
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "game/tea/tea_item.h"

class TeaController : public mv::Component {
 public:
  mv::Ref<mv::GameObject> itemObj;  // the entry template, hidden and cloned per entry
  mv::Ref<mv::GameObject> content;  // where the entries go, in list order
  std::vector<mv::Ref<TeaItem>> items;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void InitTea();
  void RefreshTea();
};
