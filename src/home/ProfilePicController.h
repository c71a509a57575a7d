#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

/// Shows the player's profile picture, the file "/profile_pic.png" in the app's private data
/// folder, on an image when asked (a UI event); nothing happens when the scene starts. A file that
/// is missing, unreadable or not a picture is logged and the image keeps what it showed.
class ProfilePicController : public engine::MonoBehaviour {
public:
  /// The picture's name in the private data folder.
  static constexpr const char* kFileName = "/profile_pic.png";
  /// Files larger than this are not read, bytes.
  static constexpr long long kMaxFileBytes = 32LL * 1024 * 1024;

  /// Reads and decodes the picture and shows it; true when it is shown.
  bool LoadProfilePicture();

  engine::Ref<engine::Image> profilePic;  ///< the image that shows the picture
};
