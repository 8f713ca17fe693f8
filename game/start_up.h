// start_up.h: the game's start-up, in its order, from the scene being built to the first screen
#pragma once
#include "engine/core/object.h"

// On the game scene's screen manager (Scene/Main). The scene template builds the sound and
// screen managers; then this signs the player in through the platform's account service; only
// once that succeeds does the screen manager fit the display and show the first screen.
class StartUp : public mv::Component {
 public:
  void Start() override;
};
