/*
 * Leaves the draw list as it came, so nothing is painted.
 */
#include "content/CameraDragArea.h"

void CameraDragArea::PopulateMesh(std::vector<engine::UIDrawItem>&) {}
