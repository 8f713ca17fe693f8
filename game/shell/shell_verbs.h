// shell_verbs.h: the scripted runner's steps that know the game's screens
#pragma once
#include "engine/app/script_runner.h"

// launch, expect screen NAME, expect toast TEXT.
void AddShellVerbs(mv::ScriptRunner& runner);
