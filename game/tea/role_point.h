// role_point.h: one standing place at the counter, taken or free
#pragma once
#include "engine/core/object.h"

class RolePoint : public mv::Component {
 public:
  bool isRole = false;
};
