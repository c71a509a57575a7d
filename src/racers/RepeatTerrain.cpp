/*
 * Moves three tiles by one shared step per frame, stores their new z and sends a tile that has
 * gone too far back to the front.
 */
#include "src/racers/RepeatTerrain.h"

#include "engine/core/TimeState.h"

void RepeatTerrain::Update() {
  newposition = transform().forward() * static_cast<float>(Time().deltaTime) * speed;
  engine::Transform* tiles[] = {terrain1.Get(), terrain2.Get(), terrain3.Get()};
  for (engine::Transform* tile : tiles)
    if (tile) tile->Translate(-newposition);
  float* zs[] = {&z1, &z2, &z3};
  for (int i = 0; i < 3; ++i)
    if (tiles[i]) *zs[i] = tiles[i]->position().z;
  for (int i = 0; i < 3; ++i) *zs[i] = Wrap(tiles[i], *zs[i]);
}

float RepeatTerrain::Wrap(engine::Transform* tile, float z) const {
  if (!tile || z >= -terrainSize) return z;
  // With the defaults, a tile at -500.25 goes to -500.25 + 500 * 3 = 999.75; keeping the 0.25
  // overshoot preserves the spacing between tiles.
  const float front = z + terrainSize * numberOfTerrains;
  tile->SetPosition({origXlocation, origYlocation, front});
  return front;
}
