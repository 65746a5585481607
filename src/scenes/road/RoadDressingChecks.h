#pragma once

namespace engine {

class SceneCheck;
class World;

// The dressing's part of the scene contract, wherever it stands in the world (templates
// included): road details and background objects with a mesh to replace and a renderer to
// show it, theme triggers with a volume of their own and a camera rig with anchors.
void CheckRoadDressing(const World& world, SceneCheck& check);

}  // namespace engine
