// shell_verbs.cpp: script steps for the game's screens
#include "game/shell/shell_verbs.h"

void AddShellVerbs(mv::ScriptRunner&) {}
