#pragma once

/// Build indices of the game's scenes; every part of the game addresses scenes by them.
enum class SceneIndex { Boot = 0, Home = 1, Race = 2, Candy = 3 };
