#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "src/services/URL.h"

/// The game's client of the maker's player event API: it posts each race's outcome as a level
/// event, fire and forget. A persistent component of the boot scene; a second copy removes its
/// own object. With no host set, the first event says so in the log and every event is dropped,
/// as one sent offline would be.
class APIController : public engine::MonoBehaviour {
public:
  /// The registered instance, or nullptr.
  static APIController* Instance() { return instance.Get(); }

  void Start() override;
  void OnDestroy() override;

  /// Sends a level event: name "Level_<id>", value "win" or "lose".
  void LevelTracking(const std::string& name, const std::string& value);
  /// Posts strRequest, a JSON text, to strUrl and logs how it went.
  engine::Routine IEPostPlayerInfo(std::string strRequest, std::string strUrl);

  URL url;             ///< the API's addresses; empty when no host is set
  std::string appId;   ///< the application id (a setting)

  static engine::Ref<APIController> instance;

private:
  bool reportedNoHost_ = false;
};
