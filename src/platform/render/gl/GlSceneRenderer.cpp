/*
 * Draws one frame in two phases: a walk over the scene tree fills per-frame lists of mesh items,
 * lines and playing emitters, then those lists go to GL. The lit program draws the items, solid
 * ones before see-through ones, and the flat program then draws lines and particles from one
 * streamed buffer of triangles. Vertex data lives in a cache keyed by mesh address, filled on
 * first use and swept of dead meshes now and then. Fog and bend settings are read before the walk,
 * because each item takes its fog colour as it is collected.
 */
#include "platform/render/gl/GlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/scene/GameObject.h"
#include "platform/world/World.h"

namespace engine::gl {

namespace {

// The bend and the fog distance, shared by both programs.
const char* kBend = R"(
uniform mat4 uViewProjection;
uniform vec3 uCamera;
uniform vec3 uAhead;
uniform vec3 uSide;
uniform vec4 uBendAmount;
uniform vec3 uBendOrigin;
uniform float uBendFalloff;
out float vDistance;
vec4 Place(vec3 world) {
  float d = max(0.0, dot(world - uBendOrigin, uAhead) - uBendFalloff);
  world += (uSide * uBendAmount.x + vec3(0.0, uBendAmount.y, 0.0)) * d * d;
  vDistance = distance(world, uCamera);
  return uViewProjection * vec4(world, 1.0);
}
)";

// Linear fog: none up to uFogRange.x, full from uFogRange.y on. With the default 70 and 360, a
// point 215 away gives (215 - 70) / 290 = 0.5, half its own colour and half fog. The two ends must
// differ.
const char* kFog = R"(
uniform vec3 uFog;
uniform vec2 uFogRange;
in float vDistance;
vec3 Fog(vec3 c) {
  return mix(c, uFog, clamp((vDistance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0));
}
)";

// The #version line has to come first in GLSL source, so it goes in front of the shared chunk that
// supplies Place(). The normal is not bent along with the position.
std::string LitVertex() {
  return std::string("#version 330 core\n") + kBend + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
  vNormal = uNormalMatrix * aNormal;
  gl_Position = Place((uModel * vec4(aPosition, 1.0)).xyz);
}
)";
}

// uLight is the way the light travels, so a surface is lit where its normal agrees with -uLight.
// The normal is normalised again because interpolation between vertices shortens it. Fog comes
// last, so emission fades with distance too.
std::string LitFragment() {
  return std::string("#version 330 core\n") + kFog + R"(
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
in vec3 vNormal;
out vec4 outColor;
void main() {
  float diffuse = max(dot(normalize(vNormal), -uLight), 0.0);
  vec3 c = uColor.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
  outColor = vec4(Fog(c), uColor.a);
}
)";
}

// Positions arrive in world space, as DrawStrips builds them, so there is no model matrix. They go
// through the same bend as the meshes, which keeps lines and particles in place beside them.
std::string FlatVertex() {
  return std::string("#version 330 core\n") + kBend + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = Place(aPosition);
}
)";
}

std::string FlatFragment() {
  return std::string("#version 330 core\n") + kFog + R"(
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vec4(Fog(vColor.rgb), vColor.a); }
)";
}

}  // namespace

// Locate fills this by position, so a field added or moved here must be added or moved there too.
struct SceneRenderer::Uniforms {
  GLint viewProjection, camera, ahead, side, bendAmount, bendOrigin, bendFalloff, fog, fogRange;
  GLint model, normalMatrix, color, emission, light, lightColor, ambient;
};

SceneRenderer::Uniforms SceneRenderer::Locate(GLuint program) {
  // GL gives -1 for a name the program does not use, such as uModel in the flat one, and ignores
  // values set at -1, so one struct serves both programs.
  auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
  return {at("uViewProjection"), at("uCamera"), at("uAhead"),    at("uSide"),         at("uBendAmount"),
          at("uBendOrigin"),     at("uBendFalloff"), at("uFog"), at("uFogRange"),     at("uModel"),
          at("uNormalMatrix"),   at("uColor"),   at("uEmission"), at("uLight"),       at("uLightColor"),
          at("uAmbient")};
}

namespace {

bool Shown(const Behaviour* b) { return b && b->enabled() && !b->beingDestroyed(); }

// The material a single-part mesh shows: with more slots than parts, every slot draws the
// part again over the last, so the last material is what is seen.
const Material* Showing(const std::vector<std::shared_ptr<Material>>& slots) {
  // Empty slots are passed over; with none filled the caller gets null and uses its own default
  // colour.
  for (auto it = slots.rbegin(); it != slots.rend(); ++it) {
    if (*it) return it->get();
  }
  return nullptr;
}

}  // namespace

// GL's copy of one mesh. The two sizes are those of the mesh at upload, which Upload compares to
// notice a change; count stays 0 for a mesh that cannot be drawn.
struct SceneRenderer::GpuMesh {
  std::weak_ptr<Mesh> owner;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  std::size_t vertices = 0, indices = 0;
  ~GpuMesh() {
    if (ibo) glDeleteBuffers(1, &ibo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
  }
};

// One mesh to draw this frame. The GpuMesh belongs to meshes_ through a unique_ptr, so its address
// holds while the map grows.
struct SceneRenderer::Item {
  Mat4 model;
  const GpuMesh* mesh;
  Color color;
  Color emission;
  Color fog;
};

SceneRenderer::SceneRenderer() {
  litProgram_ = BuildProgram("lit", LitVertex(), LitFragment());
  flatProgram_ = BuildProgram("flat", FlatVertex(), FlatFragment());
  ok_ = litProgram_ && flatProgram_;
  // Without both programs lit_ and flat_ stay null; Draw checks ok_ before it touches them.
  if (!ok_) return;
  lit_ = std::make_unique<Uniforms>(Locate(litProgram_));
  flat_ = std::make_unique<Uniforms>(Locate(flatProgram_));
  glGenVertexArrays(1, &stripVao_);
  glGenBuffers(1, &stripVbo_);
  glBindVertexArray(stripVao_);
  // The attribute pointers below record the buffer bound at that moment, so this comes first. A
  // strip vertex is 7 floats, 28 bytes with the colour at byte 12, and DrawStrips must write the
  // same layout.
  glBindBuffer(GL_ARRAY_BUFFER, stripVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  // Held for the renderer's lifetime, so their cache entries never expire and SweepMeshes leaves
  // them.
  capsule_ = Mesh::Capsule();
  sphere_ = Mesh::Sphere();
}

SceneRenderer::~SceneRenderer() {
  // Cached meshes delete their GL objects here, so the context must still be current, as for the
  // calls below.
  meshes_.clear();
  if (stripVbo_) glDeleteBuffers(1, &stripVbo_);
  if (stripVao_) glDeleteVertexArrays(1, &stripVao_);
  if (litProgram_) glDeleteProgram(litProgram_);
  if (flatProgram_) glDeleteProgram(flatProgram_);
}

float SceneRenderer::Random01() {
  // Its own generator: the drawing must never move the game's random sequences.
  seed_ = seed_ * 1664525u + 1013904223u;
  // The top 24 bits over 2^24: a float holds each such value exactly, so the result can be 0 but
  // never 1.
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

// Gives the GL copy of a mesh, or null when there is nothing to draw. Edits that keep both the
// vertex and the index count leave the old copy in use.
const SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto& slot = meshes_[mesh.get()];
  // An address can be reused after a mesh dies, so the key alone proves nothing. Both owner_before
  // tests are false only when the weak pointer and the argument share one control block, which
  // tells a new mesh from a dead one at the same place.
  const bool sameOwner = slot && !slot->owner.owner_before(mesh) && !mesh.owner_before(slot->owner) &&
                         !slot->owner.expired();
  if (sameOwner && slot->vertices == mesh->vertices.size() && slot->indices == mesh->indices.size()) {
    // A mesh refused earlier keeps count 0 and ends here, so its error is logged once and not each
    // frame.
    return slot->count > 0 ? slot.get() : nullptr;
  }
  // Replacing the slot frees the old copy's GL objects. The sizes are stored before the checks so
  // that a refused mesh is remembered too.
  slot = std::make_unique<GpuMesh>();
  slot->owner = mesh;
  slot->vertices = mesh->vertices.size();
  slot->indices = mesh->indices.size();
  const std::size_t n = mesh->vertices.size();
  for (int index : mesh->indices) {
    if (index < 0 || static_cast<std::size_t>(index) >= n) {
      Debug::LogError("GL: mesh " + mesh->name + " has an index outside its vertices; not drawn");
      return nullptr;
    }
  }
  if (n == 0 || mesh->indices.size() < 3) return nullptr;
  // Normals count only when there is one for each vertex; otherwise all point up and the mesh is
  // lit evenly.
  const bool haveNormals = mesh->normals.size() == n;
  std::vector<float> data;
  data.reserve(n * 6);
  for (std::size_t i = 0; i < n; ++i) {
    const Vector3 p = mesh->vertices[i];
    const Vector3 normal = haveNormals ? mesh->normals[i] : Vector3::up();
    data.insert(data.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z});
  }
  std::vector<GLuint> indices(mesh->indices.begin(), mesh->indices.end());
  glGenVertexArrays(1, &slot->vao);
  glGenBuffers(1, &slot->vbo);
  glGenBuffers(1, &slot->ibo);
  glBindVertexArray(slot->vao);
  glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  // The element buffer binding is part of the vertex array, so it is made while that is bound and
  // needs no call at draw time.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  // Whole triangles only: 8 indices give 8 / 3 * 3 = 6.
  slot->count = static_cast<GLsizei>(indices.size() / 3 * 3);
  ++uploads_;
  return slot.get();
}

void SceneRenderer::SweepMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second || it->second->owner.expired()) {
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

// Walks the tree depth first, multiplying each local transform onto its parent's. An inactive or
// dying object ends the walk there, so its children are left out as well.
void SceneRenderer::Collect(GameObject& object, const Mat4& parent) {
  if (!object.activeInHierarchy() || object.beingDestroyed()) return;
  const Transform& t = *object.transform();
  const Mat4 world = parent * Mat4::Trs(t.localPosition(), t.localRotation(), t.localScale());

  bool showsMesh = false;
  for (const auto& c : object.components()) {
    Component* component = c.get();
    const std::vector<std::shared_ptr<Material>>* slots = nullptr;
    std::shared_ptr<Mesh> mesh;
    if (auto* r = dynamic_cast<MeshRenderer*>(component)) {
      if (!Shown(r)) continue;
      const MeshFilter* filter = object.GetComponent<MeshFilter>();
      if (!filter || !filter->mesh) continue;
      mesh = filter->mesh;
      slots = &r->sharedMaterials;
    } else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(component)) {
      if (!Shown(s) || !s->sharedMesh) continue;
      mesh = s->sharedMesh;
      slots = &s->sharedMaterials;
    } else if (auto* line = dynamic_cast<LineRenderer*>(component)) {
      if (Shown(line)) lines_.push_back(line);
      continue;
    } else if (auto* p = dynamic_cast<ParticleSystem*>(component)) {
      // Only the object's origin is kept, so its rotation and scale do not shape the particles.
      if (p->isPlaying()) playing_.push_back({&object, world.MultiplyPoint(Vector3::zero())});
      continue;
    } else {
      continue;
    }
    // Set before the upload, so an object whose mesh is refused still counts as showing one and
    // gets no body shape instead. A disabled renderer never gets here, so its object's colliders
    // may be drawn.
    showsMesh = true;
    const GpuMesh* gpu = Upload(mesh);
    if (!gpu) continue;
    const Material* material = Showing(*slots);
    Item item{world, gpu, Color(0.8f, 0.8f, 0.8f, 1.0f), Color::black(), fallbackFog_};
    if (material) {
      item.color = material->color;
      item.emission = material->emissionColor;
      if (material->HasColor("_FogColor")) {
        item.fog = material->GetColor("_FogColor");
      } else if (hasGlobalFog_) {
        item.fog = globalFog_;
      }
    } else if (hasGlobalFog_) {
      item.fog = globalFog_;
    }
    items_.push_back(item);
  }
  if (!showsMesh && bodyColor.a > 0.0f) CollectBody(object, world);

  for (Transform* child : t.children()) Collect(*child->gameObject(), world);
}

void SceneRenderer::CollectBody(GameObject& object, const Mat4& world) {
  for (const auto& c : object.components()) {
    Vector3 center, scale;
    Quaternion turn;
    const GpuMesh* gpu = nullptr;
    if (auto* capsule = dynamic_cast<CapsuleCollider*>(c.get())) {
      if (!Shown(capsule) || capsule->isTrigger) continue;
      center = capsule->center;
      // Fits a capsule mesh of radius 0.5 and height 2 along y: radius 0.3 and height 1.8 give a
      // scale of (0.6, 0.9, 0.6).
      scale = Vector3(capsule->radius * 2.0f, capsule->height * 0.5f, capsule->radius * 2.0f);
      // The long axis is y unless turned: direction 0 lays it along x, 2 along z.
      if (capsule->direction == 0) turn = Quaternion::Euler(0.0f, 0.0f, 90.0f);
      if (capsule->direction == 2) turn = Quaternion::Euler(90.0f, 0.0f, 0.0f);
      gpu = Upload(capsule_);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(c.get())) {
      if (!Shown(sphere) || sphere->isTrigger) continue;
      center = sphere->center;
      scale = Vector3::one() * (sphere->radius * 2.0f);
      gpu = Upload(sphere_);
    }
    if (!gpu) continue;
    items_.push_back({world * Mat4::Trs(center, turn, scale), gpu, bodyColor, Color::black(),
                      hasGlobalFog_ ? globalFog_ : fallbackFog_});
  }
}

// Spawns for the emitters Collect found playing, then moves and ages all particles, including
// those whose emitter has stopped. It runs after Collect and before DrawStrips.
void SceneRenderer::UpdateParticles(World& world) {
  const float dt = world.time().deltaTime();
  ++frame_;
  for (auto& [object, at] : playing_) {
    const auto* system = object->GetComponent<ParticleSystem>();
    // A new entry starts with wasPlaying false, and one that sat out a frame has an old seenFrame;
    // both get the burst of 18.
    Emitter& e = emitters_[system->GetInstanceID()];
    // A burst when the emitter starts, a trickle while it goes on.
    float count = e.wasPlaying && e.seenFrame == frame_ - 1 ? 0.0f : 18.0f;
    // The fraction is kept for later frames. At dt 0.016 carry grows by 0.4 a frame: 0.4, 0.8,
    // then 1.2, which spawns one and leaves 0.2.
    e.carry += 25.0f * dt;
    count += std::floor(e.carry);
    e.carry -= std::floor(e.carry);
    e.wasPlaying = true;
    e.seenFrame = frame_;
    // At the cap of 3000 the rest are dropped, not saved for later, since carry has already been
    // reduced.
    for (int i = 0; i < static_cast<int>(count) && particles_.size() < 3000; ++i) {
      Vector3 v(Random01() * 2.0f - 1.0f, Random01() * 1.5f, Random01() * 2.0f - 1.0f);
      v = v * (2.0f + Random01() * 5.0f);
      particles_.push_back({at, v, 0.0f, 0.45f + Random01() * 0.5f, 0.18f + Random01() * 0.2f, system->startColor});
    }
  }
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= 6.0f * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  // Forgetting emitters that no longer play changes nothing to see, as they would burst on their
  // return anyway.
  if (frame_ % 240 == 0) std::erase_if(emitters_, [this](const auto& e) { return e.second.seenFrame < frame_ - 1; });
}

void SceneRenderer::Draw(World& world, const Camera* camera, int x, int y, int width, int height) {
  drawCalls_ = 0;
  items_.clear();
  playing_.clear();
  lines_.clear();
  glViewport(x, y, width, height);
  // glClear ignores the viewport, so the scissor keeps it to this rectangle of the window.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  const Color background = camera ? camera->backgroundColor : Color::black();
  glClearColor(background.r, background.g, background.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  if (!ok_ || !camera || width <= 0 || height <= 0) return;

  const Transform& eye = *camera->transform();
  const Vector3 position = eye.position();
  const Quaternion rotation = eye.rotation();
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  viewProjection_ = Mat4::Perspective(camera->fieldOfView, aspect, nearClip, farClip) * Mat4::View(position, rotation);
  // The bend follows the camera's heading on the ground, so pitch is taken out. Looking straight
  // up or down leaves no heading, and world forward is used. side is ahead turned right: (0, 0, 1)
  // gives (1, 0, 0).
  Vector3 ahead = rotation * Vector3::forward();
  ahead.y = 0.0f;
  ahead = ahead.sqrMagnitude() > 1e-8f ? ahead.normalized() : Vector3::forward();
  const Vector3 side(ahead.z, 0.0f, -ahead.x);

  Vector4 bendAmount, bendOrigin;
  float bendFalloff = 0.0f;
  // Collect reads both fog fields, so they are set first; the flag is cleared in case this world
  // has no ShaderGlobals.
  fallbackFog_ = background;
  hasGlobalFog_ = false;
  if (const ShaderGlobals* globals = world.FindSystem<ShaderGlobals>()) {
    bendAmount = globals->GetGlobalVector("_BendAmount");
    bendOrigin = globals->GetGlobalVector("_BendOrigin");
    bendFalloff = globals->GetGlobalFloat("_BendFalloff");
    globalFog_ = globals->GetGlobalColor("_FogColor");
    // A global fog colour with alpha 0 counts as not set.
    hasGlobalFog_ = globalFog_.a > 0.0f;
  }

  for (const Transform* root : world.roots()) Collect(*root->gameObject(), Mat4());
  UpdateParticles(world);
  // Items just collected stay valid, as the sweep only drops copies whose mesh is gone.
  if (world.time().frameCount() % 120 == 0) SweepMeshes();

  const Vector3 light = lightDirection.normalized();
  // glUniform writes to the program in use, so each one is bound before its values are set.
  for (GLuint program : {litProgram_, flatProgram_}) {
    const Uniforms& u = program == litProgram_ ? *lit_ : *flat_;
    glUseProgram(program);
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection_.m);
    glUniform3f(u.camera, position.x, position.y, position.z);
    glUniform3f(u.ahead, ahead.x, ahead.y, ahead.z);
    glUniform3f(u.side, side.x, side.y, side.z);
    glUniform4f(u.bendAmount, bendAmount.x, bendAmount.y, bendAmount.z, bendAmount.w);
    glUniform3f(u.bendOrigin, bendOrigin.x, bendOrigin.y, bendOrigin.z);
    glUniform1f(u.bendFalloff, bendFalloff);
    glUniform2f(u.fogRange, fogStart, fogEnd);
    // A starting value only: DrawItems sets the fog per item, and the flat program's is set again
    // before DrawStrips.
    glUniform3f(u.fog, fallbackFog_.r, fallbackFog_.g, fallbackFog_.b);
    if (program == litProgram_) {
      glUniform3f(u.light, light.x, light.y, light.z);
      glUniform3f(u.lightColor, lightColor.r, lightColor.g, lightColor.b);
      glUniform3f(u.ambient, ambient.r, ambient.g, ambient.b);
    }
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(litProgram_);
  DrawItems(false);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // See-through surfaces are still tested against solid ones but write no depth, so one does not
  // hide another drawn after it.
  glDepthMask(GL_FALSE);
  DrawItems(true);
  glUseProgram(flatProgram_);
  glUniform3f(flat_->fog, (hasGlobalFog_ ? globalFog_ : fallbackFog_).r,
              (hasGlobalFog_ ? globalFog_ : fallbackFog_).g, (hasGlobalFog_ ? globalFog_ : fallbackFog_).b);
  DrawStrips(rotation * Vector3::right(), rotation * Vector3::up(), position);
  // Depth writes must be back on, or the next frame's glClear would leave the depth buffer as it
  // was.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

void SceneRenderer::DrawItems(bool transparent) {
  float normal[9];
  // A colour no item is expected to have, so the first one drawn sets the uniform; after that it
  // is set only on a change.
  Color fog(-1.0f, -1.0f, -1.0f, 0.0f);
  for (const Item& item : items_) {
    if ((item.color.a < 0.999f) != transparent) continue;
    if (item.fog != fog) {
      fog = item.fog;
      glUniform3f(lit_->fog, fog.r, fog.g, fog.b);
    }
    NormalMatrix(item.model, normal);
    glUniformMatrix4fv(lit_->model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(lit_->normalMatrix, 1, GL_FALSE, normal);
    glUniform4f(lit_->color, item.color.r, item.color.g, item.color.b, item.color.a);
    glUniform3f(lit_->emission, item.emission.r, item.emission.g, item.emission.b);
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
  }
}

void SceneRenderer::DrawStrips(Vector3 cameraRight, Vector3 cameraUp, Vector3 cameraPosition) {
  strip_.clear();
  auto vertex = [this](Vector3 p, const Color& c) { strip_.insert(strip_.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a}); };
  // Corners go round the quad, split from a to c; a and b take the first colour, c and d the
  // second.
  auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Color& ca, const Color& cb) {
    vertex(a, ca);
    vertex(b, ca);
    vertex(c, cb);
    vertex(a, ca);
    vertex(c, cb);
    vertex(d, cb);
  };
  for (LineRenderer* line : lines_) {
    if (line->positions.size() < 2) continue;
    const Material* material = Showing(line->sharedMaterials);
    const Color color = material ? material->color : Color(1.0f, 0.2f, 0.2f, 1.0f);
    const std::size_t n = line->positions.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
      const Vector3 p0 = line->positions[i], p1 = line->positions[i + 1];
      const Vector3 along = p1 - p0;
      // Perpendicular to both the segment and the direction to the camera, so the strip faces the
      // viewer. A segment of no length, or one seen end on, has no such direction and is skipped.
      Vector3 across = Vector3::Cross(along, cameraPosition - (p0 + p1) * 0.5f);
      if (across.sqrMagnitude() < 1e-10f) continue;
      across = across.normalized();
      // Width runs by point index, not by length: with 5 points, segment 1 goes from t = 0.25 to
      // 0.5. It is halved because the strip extends to either side of the line.
      const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
      const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
      const float w0 = (line->startWidth + (line->endWidth - line->startWidth) * t0) * 0.5f;
      const float w1 = (line->startWidth + (line->endWidth - line->startWidth) * t1) * 0.5f;
      quad(p0 - across * w0, p0 + across * w0, p1 + across * w1, p1 - across * w1, color, color);
    }
  }
  for (const Particle& p : particles_) {
    Color c = p.color;
    // At half its life a particle has half its alpha. Particles at or past their life are already
    // erased, so the factor stays above 0.
    c.a *= 1.0f - p.age / p.life;
    const Vector3 r = cameraRight * p.size, u = cameraUp * p.size;
    quad(p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u, c, c);
  }
  if (strip_.empty()) return;
  glBindVertexArray(stripVao_);
  glBindBuffer(GL_ARRAY_BUFFER, stripVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip_.size() * sizeof(float)), strip_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(strip_.size() / 7));
  ++drawCalls_;
}

}  // namespace engine::gl
