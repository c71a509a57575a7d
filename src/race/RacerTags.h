#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class AdvancedWalkerController;
class GameplayController;

/// The race's labels over the racers, drawn on the screen rather than in the world so that they
/// read: a plate behind each name, only the racers nearest the player tagged, none overlapping
/// another and none cut by the screen's edges. A "YOU" marker stands over the player's racer, and
/// the player's place ("12 / 40") shows while the race is on. It stands in for the racers' own
/// name tags in the world, which it keeps hidden.
class RacerTags : public engine::MonoBehaviour {
public:
  /// One reusable name tag.
  struct Tag {
    engine::Ref<engine::RectTransform> plate;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Image> flag;
  };

  void LateUpdate() override;

  engine::Ref<engine::Canvas> canvas;
  std::vector<Tag> tags;  ///< as many as may be shown at once
  engine::Ref<engine::RectTransform> youMarker;
  engine::Ref<engine::GameObject> placeBox;
  engine::Ref<engine::Text> placeLabel;
  /// The screen's own signs (the phase sign, the place, the banners, the board, the lesson): a
  /// name tag that would lie over one of them while it shows is left out.
  std::vector<engine::Ref<engine::RectTransform>> keepClear;
  /// A figure in the world that no name tag may cover: the doll, the race's one signal. Its mesh's
  /// box, taken once, is projected each frame.
  struct Figure {
    engine::Ref<engine::Transform> at;
    engine::MeshBounds bounds;
  };
  std::vector<Figure> keepClearFigures;

  float margin = 12.0f;     ///< canvas units kept clear of the screen's edges
  float headHeight = 2.3f;  ///< metres above a racer's feet where its label stands
  float maxDistance = 30.0f;  ///< metres from the player beyond which nobody is tagged

  /// The place text: "12 / 40".
  static std::string PlaceText(int place, int racers);

private:
  /// Where a racer's head is on the canvas (units from the bottom left); false when it is behind
  /// the camera or off the screen.
  bool OnCanvas(const AdvancedWalkerController& racer, glm::vec2& at) const;
  /// Puts a label of that size centred above a point, moved inside the screen's edges.
  glm::vec2 KeepInside(glm::vec2 at, glm::vec2 size) const;
  void PlaceTags(GameplayController& race, const AdvancedWalkerController* player);
  void PlaceMarker(const AdvancedWalkerController* player);
  void ShowPlace(const GameplayController& race, bool racing);
  /// Takes the canvas rectangles of the signs in keepClear that show now.
  void TakeSigns();
  /// Takes the canvas rectangles where the figures in keepClearFigures are drawn.
  void TakeFigures();

  const engine::Camera* camera_ = nullptr;  ///< this frame's main camera
  std::vector<glm::vec4> taken_;  ///< canvas rectangles used this frame: left, bottom, right, top
};
