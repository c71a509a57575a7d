#pragma once

#include "engine/ui/UIEvent.h"
#include "src/tools/OxSwipeEvent.h"

namespace Oxwelle::Tools {

/// A scene-bindable event raised with one swipe.
class SwipeEvent : public engine::UIEvent<OxSwipeEvent> {};

}  // namespace Oxwelle::Tools
