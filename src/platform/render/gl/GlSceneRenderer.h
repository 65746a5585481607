#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/gl/GlMath.h"

namespace engine {

class Camera;
class GameObject;
class LineRenderer;
class World;
struct Mesh;

namespace gl {

// Draws the scene as a camera sees it with OpenGL 3.3 core: every active mesh and skinned
// renderer lit by one directional light and ambient, line renderers as flat strips facing
// the camera, particle emitters as short bursts of flying specks. The world bend
// ("_BendAmount", "_BendOrigin", "_BendFalloff") moves vertices ahead of the camera
// sideways and up or down by the square of their distance past the falloff; everything
// fades with distance into the fog colour (a material's "_FogColor", else the global one,
// else the camera's background). Meshes are uploaded on first sight and kept while they
// live; a mesh whose vertex or index count changes is uploaded again.
class SceneRenderer {
 public:
  // Needs a current GL 3.3 context; ok() says whether the shaders built.
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  bool ok() const { return ok_; }

  // Light from above, a little from the side and behind the usual view.
  Vector3 lightDirection = Vector3(-0.3f, -1.0f, 0.45f);
  Color lightColor = Color(0.55f, 0.55f, 0.53f, 1.0f);
  Color ambient = Color(0.36f, 0.36f, 0.4f, 1.0f);
  float fogStart = 70.0f;
  float fogEnd = 360.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Capsule and sphere bodies on objects that show no mesh (the rider's limbs, which the
  // scene builds without art) are drawn as their shapes in this colour; clear: not drawn.
  Color bodyColor = Color(0.93f, 0.93f, 0.96f, 1.0f);

  // Clears the viewport (window pixels, GL's bottom-left origin) to the camera's background
  // and draws what it sees. A null camera clears to black.
  void Draw(World& world, const Camera* camera, int x, int y, int width, int height);

  // The camera's view and projection of the last Draw, to find where a point shows.
  const Mat4& viewProjection() const { return viewProjection_; }
  // Mesh uploads since creation, and draw calls of the last frame.
  int uploads() const { return uploads_; }
  int drawCalls() const { return drawCalls_; }

 private:
  struct GpuMesh;
  struct Item;
  struct Uniforms;
  struct Particle {
    Vector3 position, velocity;
    float age, life, size;
    Color color;
  };
  struct Emitter {
    bool wasPlaying = false;
    float carry = 0.0f;
    int seenFrame = 0;
  };

  static Uniforms Locate(unsigned int program);
  const GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
  void Collect(GameObject& object, const Mat4& parent);
  void CollectBody(GameObject& object, const Mat4& world);
  void UpdateParticles(World& world);
  void DrawItems(bool transparent);
  void DrawStrips(Vector3 cameraRight, Vector3 cameraUp, Vector3 cameraPosition);
  void SweepMeshes();
  float Random01();

  bool ok_ = false;
  std::unique_ptr<Uniforms> lit_;
  std::unique_ptr<Uniforms> flat_;
  unsigned int litProgram_ = 0;
  unsigned int flatProgram_ = 0;
  unsigned int stripVao_ = 0;
  unsigned int stripVbo_ = 0;
  std::map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
  std::vector<Item> items_;
  std::vector<float> strip_;
  std::vector<Particle> particles_;
  std::map<int, Emitter> emitters_;
  std::vector<std::pair<GameObject*, Vector3>> playing_;
  std::vector<LineRenderer*> lines_;
  std::shared_ptr<Mesh> capsule_;
  std::shared_ptr<Mesh> sphere_;
  Mat4 viewProjection_;
  Color fallbackFog_;
  Color globalFog_;
  bool hasGlobalFog_ = false;
  int uploads_ = 0;
  int drawCalls_ = 0;
  int frame_ = 0;
  unsigned int seed_ = 12345u;
};

}  // namespace gl
}  // namespace engine
