#pragma once

#include <array>
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

/// The live top-five board of the race, on its own panel. The race fills one row per place and
/// slides the panel in when the racers run and out when the race ends.
class LeaderBoardController : public engine::MonoBehaviour {
public:
  static constexpr int kRows = 5;

  /// Row number shows Name; struck through in colorDeath for a dead racer; its marker shown exactly
  /// for the player. Rows outside 0..4 are ignored.
  void SetTextRank(int number, const std::string& Name, bool isplayer, bool isDeath);
  /// Slides the panel's anchored position to `to` over seconds of scaled time, then calls done
  /// when given.
  void SlideTo(const glm::vec2& to, double seconds, std::function<void()> done = nullptr);

  std::array<engine::Ref<engine::Text>, kRows> txtRank;             ///< names of places 1 to 5
  std::array<engine::Ref<engine::GameObject>, kRows> showPlayer;    ///< the player's marker per row
  glm::vec4 colorNo1{1.0f, 0.84f, 0.0f, 1.0f};                      ///< first row's text colour
  glm::vec4 colorDeath{0.6f, 0.6f, 0.6f, 1.0f};                     ///< a dead racer's row colour
};
