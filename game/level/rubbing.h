// rubbing.h: one step of wiping a text away with a finger, shared by the levels that rub
#pragma once

namespace mv {
class GameObject;
}

// Takes one step (5 of 0–255) off `opacity` and writes it to the label and image of `target`
// through LevelTools::ClearColor. True once it is below 30, the 46th step from 255: the text
// counts as rubbed away.
bool RubStep(float& opacity, mv::GameObject* target);
