#pragma once

#include "engine/ui/TextGraphic.h"

namespace engine {

/// A plain label (the game's txt... fields): text in one font and size, colour tags allowed.
/// Read layout() for where each character went.
class Text final : public TextGraphic {};

}  // namespace engine
