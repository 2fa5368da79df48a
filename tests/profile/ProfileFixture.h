#pragma once
// The player-data tests' set-up: the common game set-up, nothing more.
#include "Classes/player/PlayerClass.h"
#include "support/GameFixture.h"

class ProfileFixture : public GameFixture {};
