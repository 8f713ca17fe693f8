// platform_verbs.cpp: script steps for the platform stand-ins
#include "game/platform/platform_verbs.h"

void AddPlatformVerbs(mv::ScriptRunner&) {}
void PlatformBeforeFrame() {}
