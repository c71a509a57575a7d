#pragma once

#include <string>
#include <utility>

namespace Oxwelle::Tools {

/// Asks whoever plays sounds to play one clip.
struct OxSfxEvent {
  explicit OxSfxEvent(std::string clipToPlay) : ClipToPlay(std::move(clipToPlay)) {}

  std::string ClipToPlay;  ///< name of the sound clip
};

}  // namespace Oxwelle::Tools
