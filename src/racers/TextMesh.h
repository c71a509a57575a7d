#pragma once

#include "engine/render/TextMesh3D.h"

/// A line of text standing in the 3D course at its object's place, such as a racer's name over its
/// head; the engine's 3D label draws it facing the camera.
class TextMesh : public engine::TextMesh3D {};
