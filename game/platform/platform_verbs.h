// platform_verbs.h: the scripted runner's steps for the login and advert stand-ins
#pragma once
#include "engine/app/script_runner.h"

// login signed-in|interactive|cancel|fail, ad grant|fail|close|nofill.
void AddPlatformVerbs(mv::ScriptRunner& runner);
// Advances the stand-ins with the frames (their simulated video, their worker threads).
void PlatformBeforeFrame();
