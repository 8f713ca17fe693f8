// role_point.cpp: registration of the standing place
#include "game/tea/role_point.h"

#include "engine/core/registration.h"

MV_COMPONENT(RolePoint, Component) {
  MV_FIELD(isRole);
}
