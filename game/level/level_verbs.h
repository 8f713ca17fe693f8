// level_verbs.h: the scripted runner's step that plays a level template on the level screen
#pragma once
#include "engine/app/script_runner.h"

// open level PREFAB.
void AddLevelVerbs(mv::ScriptRunner& runner);
