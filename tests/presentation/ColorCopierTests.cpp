/*
 * Checks that a renderer gets its own copy of a shared material, coloured from a source material
 * at each enable. The copy is fetched after the wake, since the enable is what puts it on the
 * renderer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Renderer.h"
#include "presentation/ColorCopier.h"
#include "support/PropStage.h"

namespace enginetest {
namespace {

using namespace engine;

TEST(ColorCopier, TheOwnCopyTakesTheSourceColourWithAnAlphaOf85WhenEnabled) {
  PropStage stage(false);
  const auto shared = std::make_shared<Material>("Halo");
  const auto source = std::make_shared<Material>("GlowStrip");
  source->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
  GameObject* halo = stage.Drawn("Halo", shared);
  auto* copier = halo->AddComponent<ColorCopier>();
  copier->sourceMaterial = source;
  stage.Wake();

  const std::shared_ptr<Material> own = halo->GetComponent<Renderer>()->sharedMaterial();
  EXPECT_EQ(own->name, "Halo (Instance)");
  EXPECT_EQ(own->color, Color(0.2f, 0.4f, 0.6f, 85.0f)) << "85 as it stands, not 85/255";
  EXPECT_EQ(shared->color, Color::white()) << "the shared material is left alone";

  // Taken at the enable only.
  source->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
  stage.Step();
  EXPECT_EQ(own->color.r, 0.2f);
  halo->SetActive(false);
  halo->SetActive(true);
  // The pointer taken after the first enable still sees the new colour, so the second enable
  // writes to the same copy instead of making another.
  EXPECT_EQ(own->color, Color(1.0f, 0.0f, 0.0f, 85.0f));
}

}  // namespace
}  // namespace enginetest
