#pragma once

#include "src/tools/Singleton.h"

/// The candy minigame's play screen, reachable from anywhere as a scene singleton. It holds
/// nothing of its own.
class UIGamePlayController : public Oxwelle::Tools::Singleton<UIGamePlayController> {};
