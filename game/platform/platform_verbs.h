// platform_verbs.h: the scripted runner's steps for the login and advert stand-ins
#pragma once
#include "engine/app/host.h"
#include "engine/app/script_runner.h"

// login signed-in|interactive|cancel|fail, ad grant|fail|close|nofill.
void AddPlatformVerbs(mv::ScriptRunner& runner);
// Advances the stand-ins with the frames (their simulated video, their worker threads) and
// keeps their desktop panels in step.
void PlatformBeforeFrame();
// Chooses the stand-ins' stores before anything runs: the window keeps the account in the
// data folder; scripted, headless and screenshot runs sign in at once and grant videos after
// the stand-in's 5-second video unless a script says otherwise.
void PlatformConfigure(const mv::HostOptions& options);
// After launch: runs frames while the sign-in is still answering on its own (a few frames
// with a scripted account), so a script sees the start screen right after `launch`.
void SettleSignIn(mv::ScriptRunner& runner);
