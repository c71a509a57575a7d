/*
 * Drives its subscribers from one endless routine that advances the time stamp and then walks the
 * list through CallEach. Each entry pairs a raw pointer with a life token where there is one, so a
 * destroyed engine object is dropped before its pointer is used.
 */
#include "src/race/GlobalTimer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "src/tools/ToolHelper.h"

engine::Ref<GlobalTimer> GlobalTimer::_instance;

void GlobalTimer::Awake() {
  // A later copy stays unregistered with its own list, which nothing fills.
  if (_instance) return;
  _instance = this;
  GetEngine().DontDestroyOnLoad(transform().root().gameObject());
}

void GlobalTimer::Start() {
  UnixTimeStampNow = ToolHelper::ConvertToUnixTimeNow();
  StartCoroutine(UpDateTimer());
}

void GlobalTimer::OnDestroy() {
  // A later copy that is destroyed must not unregister the real service.
  if (_instance == this) _instance = nullptr;
}

// The routine adds a second per pass and misses time spent in the background, so the stamp is read
// from the clock again here.
void GlobalTimer::OnApplicationPause(bool) { UnixTimeStampNow = ToolHelper::ConvertToUnixTimeNow(); }

void GlobalTimer::OnApplicationFocus(bool) { UnixTimeStampNow = ToolHelper::ConvertToUnixTimeNow(); }

// A subscriber that is not an engine object has no token to watch and must unsubscribe before it
// is destroyed.
GlobalTimer::Entry GlobalTimer::MakeEntry(ITimer* it) {
  if (auto* object = dynamic_cast<engine::Object*>(it)) return Entry{it, object->Token(), true};
  return Entry{it, {}, false};
}

void GlobalTimer::SubcribeITimer(ITimer* it) {
  if (!it) return;
  // Dead entries do not count as present, since a new object may have been given the address of a
  // destroyed one.
  const bool present =
      std::any_of(iTimers.begin(), iTimers.end(), [&](const Entry& e) { return !e.Empty() && e.timer == it; });
  if (!present) iTimers.push_back(MakeEntry(it));
}

void GlobalTimer::UnSubcribeITimer(ITimer* it) {
  std::erase_if(iTimers, [&](const Entry& e) { return !e.Empty() && e.timer == it; });
}

template <typename Call>
void GlobalTimer::CallEach(Call call) {
  // Goes by index and rereads the size, because a call may add a subscriber and make the vector
  // reallocate. One added that way is still called in the same pass.
  for (size_t i = 0; i < iTimers.size();) {
    if (iTimers[i].Empty()) {
      iTimers.erase(iTimers.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    call(*iTimers[i].timer);
    ++i;
  }
}

void GlobalTimer::OnAddTime(int Value) {
  CallEach([Value](ITimer& t) { t.OnAddTime(Value); });
}

void GlobalTimer::ClearTimers() { iTimers = {}; }

engine::Routine GlobalTimer::UpDateTimer() {
  for (;;) {
    UnixTimeStampNow += 1;
    CallEach([](ITimer& t) { t.OnTick(); });
    co_await engine::WaitRealSeconds{1.0};
  }
}
