// game_hooks.h: what the game plugs into the engine's host (scene, script verbs, stand-ins)
#pragma once
#include "engine/app/host.h"

mv::GameHooks MakeGameHooks();
