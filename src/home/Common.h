#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class RichText;
class Text;
class TextGraphic;
class Transform;
}  // namespace engine

/// Small presentation helpers for labels and UI objects: a counting number, a short number text,
/// a pulse-and-fly animation and a colour looked up in a list of colour texts.
class Common {
public:
  Common() = delete;

  /// A routine (start it on a component) that counts a label from orgNum to desNum over timePlay
  /// seconds of game time, one step a frame: each step shows the value reached so far with its
  /// fraction cut off, the last shows desNum itself. Numbers print as the platform prints doubles
  /// (15 significant digits, whole numbers below 10^15 as plain digits). DisplayZero changes
  /// nothing. A timePlay of 0 or less, or an orgNum equal to desNum, shows desNum at the first step
  /// and ends there. The routine ends early if the label is destroyed.
  static engine::Routine CurrencyChange(engine::Text& textToDisplay, double orgNum, double desNum,
                                        double timePlay, bool DisplayZero);
  /// The same for a rich-text label.
  static engine::Routine CurrencyChange(engine::RichText& textToDisplay, double orgNum, double desNum,
                                        double timePlay, bool DisplayZero);
  /// At most two decimals and a K, M or B for thousands, millions and billions ("1.5K", "2M",
  /// "1.23B"); below 1000, negatives included, no suffix. 999,999 rounds to "1000K". Empty for NaN
  /// and infinity.
  static std::string GetFriendlyShortNumber(double inputNumber);
  /// Pulses trans (scale 1.5, then 1.2, each over 0.2 s) and then flies it to the world position
  /// targetPos over 0.6 s while it swells to 2 and shrinks back to 1; then calls callback (when
  /// given) and switches the object off. time changes no duration.
  static void MoveToPosition(engine::Transform& trans, const glm::vec3& targetPos, float time,
                             std::function<void()> callback);
  /// The colour written at index in a list of HTML colour texts ("#RGB", "#RGBA", "#RRGGBB",
  /// "#RRGGBBAA" or a colour name). Throws std::out_of_range for an index outside the list and
  /// std::invalid_argument for a text that is no colour.
  static glm::vec4 GetColerByIndex(int index, const std::vector<std::string>& lsStringColor);

  /// A double as the platform's general number format prints it ("100", "2.5", "1E+15").
  static std::string GeneralNumber(double value);

private:
  static engine::Routine CountOn(engine::Ref<engine::TextGraphic> label, double orgNum, double desNum,
                                 double timePlay);
};
