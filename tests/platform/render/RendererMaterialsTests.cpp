/*
 * Exercises the two views a renderer gives of its material slots: the shared list, and the copies
 * it makes for itself on first access. A copy is written back into the shared list, so both views
 * then hold the same pointers. The renderer remembers which slots are its own and does not copy
 * those again, but a clone starts without that memory. Materials are compared as shared_ptrs, so
 * equality means the same object, not equal contents. The last test covers the named values of
 * Material itself.
 */
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/world/World.h"

namespace engine {
namespace {

using MaterialList = std::vector<std::shared_ptr<Material>>;

// A car body renderer with the glow material the traffic tints and a plain one.
class RendererMaterials : public ::testing::Test {
 protected:
  // The glow material gets both a plain field and a named colour, so the copy test can tell
  // whether each kind is carried over. The slots start as {glow, body}, neither owned by the
  // renderer yet.
  void SetUp() override {
    glow->color = Color::red();
    glow->SetColor("_FogColor", Color::blue());
    car = world.CreateObject("Car");
    renderer = car->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {glow, body};
  }

  World world;
  std::shared_ptr<Material> glow = std::make_shared<Material>("PlayerGlow");
  std::shared_ptr<Material> body = std::make_shared<Material>("Body");
  GameObject* car = nullptr;
  MeshRenderer* renderer = nullptr;
};

TEST_F(RendererMaterials, FirstAccessCopiesEverySlotUnderTheInstanceNameAndLaterAccessesReturnTheSameCopies) {
  const MaterialList first = renderer->materials();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->name, "PlayerGlow (Instance)");
  EXPECT_EQ(first[1]->name, "Body (Instance)");
  EXPECT_NE(first[0], glow);
  EXPECT_NE(first[1], body);
  EXPECT_EQ(first[0]->color, Color::red());
  EXPECT_EQ(first[0]->GetColor("_FogColor"), Color::blue());

  // The copies have taken the place of glow and body in the shared list, which is why all these
  // reads agree.
  EXPECT_EQ(renderer->materials(), first);
  EXPECT_EQ(renderer->sharedMaterials, first);
  EXPECT_EQ(renderer->sharedMaterial(), first[0]);

  // Tinting the copy must leave the original red, or any other renderer sharing glow would change
  // colour too.
  first[0]->color = Color::green();
  EXPECT_EQ(glow->color, Color::red());
  EXPECT_EQ(glow->name, "PlayerGlow");
}

TEST_F(RendererMaterials, MaterialCopiesOnlySlotZeroAndMaterialsKeepsThatCopy) {
  const auto own = renderer->material();
  EXPECT_EQ(own->name, "PlayerGlow (Instance)");
  EXPECT_EQ(renderer->material(), own);
  // Slot 1 still holds the shared body, as material() touches slot 0 alone; materials() then
  // copies only the slot not yet owned.
  EXPECT_EQ(renderer->sharedMaterials[1], body);

  const MaterialList all = renderer->materials();
  EXPECT_EQ(all[0], own);
  EXPECT_EQ(all[1]->name, "Body (Instance)");
}

TEST_F(RendererMaterials, SetMaterialsRoundTripKeepsTheGivenMaterialsAsTheRenderersOwn) {
  auto notOwned = std::make_shared<Material>("NotOwned");
  MaterialList list = renderer->materials();
  list[1] = notOwned;
  EXPECT_EQ(renderer->sharedMaterials[1]->name, "Body (Instance)");  // a returned list is a copy

  // Materials handed in count as owned, so the next materials() returns these very pointers. A
  // copy would have been named "NotOwned (Instance)".
  renderer->SetMaterials(list);
  EXPECT_EQ(renderer->materials(), list);
  EXPECT_EQ(notOwned->name, "NotOwned");

  // One material may fill two slots and stays one object in both.
  renderer->SetMaterials({notOwned, notOwned});
  const MaterialList painted = renderer->materials();
  EXPECT_EQ(painted, (MaterialList{notOwned, notOwned}));
}

TEST_F(RendererMaterials, CloneSharesTheCurrentListAndMakesItsOwnCopiesAgain) {
  // This clone is taken before the car has copies, so it shares glow and body; the later one
  // shares the car's copies instead.
  GameObject* fresh = world.Instantiate(*car);
  auto* freshRenderer = fresh->GetComponent<MeshRenderer>();
  EXPECT_EQ(freshRenderer->sharedMaterials, (MaterialList{glow, body}));

  const MaterialList originals = renderer->materials();
  GameObject* later = world.Instantiate(*car);
  auto* laterRenderer = later->GetComponent<MeshRenderer>();
  EXPECT_EQ(laterRenderer->sharedMaterials, originals);

  // Ownership does not pass to a clone, so the car's copy is copied once more and its name gains a
  // second suffix.
  const MaterialList laterOwn = laterRenderer->materials();
  EXPECT_EQ(laterOwn[0]->name, "PlayerGlow (Instance) (Instance)");
  EXPECT_NE(laterOwn[0], originals[0]);
  laterOwn[0]->color = Color::green();
  EXPECT_EQ(originals[0]->color, Color::red());
  EXPECT_EQ(renderer->materials(), originals);

  // The early clone still held glow, hence a single suffix, and its copy is separate from the
  // car's.
  const MaterialList freshOwn = freshRenderer->materials();
  EXPECT_EQ(freshOwn[0]->name, "PlayerGlow (Instance)");
  EXPECT_NE(freshOwn[0], originals[0]);
}

TEST_F(RendererMaterials, RendererWithoutSlotsLogsAndGivesNoMaterial) {
  renderer->sharedMaterials.clear();
  LogCapture log;
  EXPECT_EQ(renderer->material(), nullptr);
  EXPECT_EQ(renderer->sharedMaterial(), nullptr);
  EXPECT_TRUE(renderer->materials().empty());
  // The count covers all three calls above: together they log one line.
  EXPECT_EQ(log.Count("no material slot"), 1u);
}

TEST(Material, NamedColoursAndFloatsWithMainAndEmissionColourUnderTheirShaderNames) {
  Material fog("Fog-Road");
  EXPECT_FALSE(fog.HasColor("_FogColor"));
  EXPECT_EQ(fog.GetColor("_FogColor"), Color::clear());
  EXPECT_EQ(fog.GetFloat("_Glossiness"), 0.0f);

  fog.SetColor("_FogColor", Color::cyan());
  fog.SetFloat("_Glossiness", 0.25f);
  // The main colour is one value with two ways in: written here by name, it is read below from the
  // color field. The emission colour is tested the other way round, set as a field and read by
  // name.
  fog.SetColor("_Color", Color::magenta());
  fog.emissionColor = Color::yellow();
  fog.mainTextureOffset = {10.0f, 0.5f};
  EXPECT_TRUE(fog.HasColor("_FogColor"));
  EXPECT_TRUE(fog.HasFloat("_Glossiness"));
  EXPECT_EQ(fog.color, Color::magenta());
  EXPECT_EQ(fog.GetColor("_EmissionColor"), Color::yellow());

  // The copy takes its name from the first argument and all the other values checked here from
  // fog.
  const Material copy("Fog-Road (Instance)", fog);
  EXPECT_EQ(copy.name, "Fog-Road (Instance)");
  EXPECT_EQ(copy.GetColor("_FogColor"), Color::cyan());
  EXPECT_EQ(copy.GetFloat("_Glossiness"), 0.25f);
  EXPECT_EQ(copy.color, Color::magenta());
  EXPECT_EQ(copy.emissionColor, Color::yellow());
  EXPECT_EQ(copy.mainTextureOffset, Vector2(10.0f, 0.5f));
  EXPECT_EQ(fog.name, "Fog-Road");
}

}  // namespace
}  // namespace engine
