#pragma once

namespace engine {

class SceneCheck;
class World;

// What the showcase camera, the colour effects and the props need of the objects they sit on,
// on every object of the world, templates and inactive objects included: a zoom slider where
// the camera zooms and a parent to move in the photo studio; a renderer with a material under
// each glow, copier and scroller, a particle system under each colour inheritor, a skinned mesh
// of two blend shapes or more under each blend-shape script, a rigid body where a rotation
// copier moves one; a creator's template with a hover behaviour that would not create itself
// again; positioner ranges of two values or more; a mesh holder as the food's first child.
void CheckProps(const World& world, SceneCheck& check);

}  // namespace engine
