#pragma once

#include <string>

#include "engine/ui/Text.h"

/// Makes a label show a language key's text in the player's language. Texts differ in length
/// between the languages, so a long one shrinks to fit its box (down to half the label's size).
void LocalizeLabel(engine::Text& label, const std::string& key);
