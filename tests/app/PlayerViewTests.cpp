/*
 * Checks that the views which keep data between frames give the same answers as working everything
 * out anew. A headless game with a fixed seed is stepped for many frames while tiles, gems and
 * obstacles come and go. TrafficView is held against a search of the whole scene, RoadView against
 * an empty memo or a view made for that frame. Comparisons are exact, floats included, because a
 * kept result should be the same computation and not an approximation. Several tests also count
 * what they compared, so a run that met too little traffic fails and does not pass unnoticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "app/RoadView.h"
#include "app/TrafficView.h"
#include "hazards/NewDynamicObstacle.h"
#include "hazards/NpcCarScript.h"
#include "hazards/pickableObjectScript.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/support/HeadlessSteps.h"
#include "vehicle/turnPlayerScript.h"

namespace {

using namespace engine;
using enginetest::StepUntil;

// The seed is fixed so that a failure shows up at the same frame again.
HeadlessGameOptions CareerLevel(int level, RoadKind road = RoadKind::Turning) {
  HeadlessGameOptions options;
  options.seed = 5;
  options.level = level;
  options.scene.road = road;
  return options;
}

// On a copy of a tile template that is on the road now.
bool OnALiveCopy(const Component& c) {
  // The check is made on the root of the hierarchy, the tile itself, so it works for a component
  // at any depth below it. The name separates copies from their template, and the active state
  // separates laid tiles from retired ones.
  const GameObject* tile = c.transform()->root()->gameObject();
  return tile->name().find("(Clone)") != std::string::npos && tile->activeInHierarchy();
}

// What a search of the whole scene finds on the live tiles, in hierarchy order.
std::vector<TrafficView::Gem> GemsBySearch(HeadlessGame& game) {
  std::vector<TrafficView::Gem> gems;
  for (const pickableObjectScript* gem : game.world().FindObjectsOfType<pickableObjectScript>(true)) {
    // A live tile is not enough: a gem can be collected, or switched off by itself, while its tile
    // is still on the road.
    if (!OnALiveCopy(*gem) || gem->collected || !gem->gameObject()->activeInHierarchy()) continue;
    gems.push_back({gem->gameObject(), gem->transform()->position()});
  }
  return gems;
}

// A car counts when it is enabled on a live tile and carries at least one trigger box tagged
// "Obstacle". The inner loop stops at the first such box, so a car with several is listed once.
std::vector<const GameObject*> CarsBySearch(HeadlessGame& game) {
  std::vector<const GameObject*> cars;
  for (const NpcCarScript* car : game.world().FindObjectsOfType<NpcCarScript>(true)) {
    if (!OnALiveCopy(*car) || !car->isActiveAndEnabled()) continue;
    for (const BoxCollider* box : car->gameObject()->GetComponents<BoxCollider>()) {
      if (box->isTrigger && box->CompareTag("Obstacle")) {
        cars.push_back(car->gameObject());
        break;
      }
    }
  }
  return cars;
}

// Exact equality on purpose; a tolerance would hide a position left over from an earlier frame.
void ExpectSamePlace(Vector3 seen, Vector3 expected) {
  EXPECT_EQ(seen.x, expected.x);
  EXPECT_EQ(seen.y, expected.y);
  EXPECT_EQ(seen.z, expected.z);
}

// The slots vector is carried from call to call by the test and must have been sized from this
// view's gemSlots(). It remembers which gem was first seen in each slot, so a slot that later
// holds another gem is caught, even many frames afterwards.
void ExpectSeenAsBySearch(TrafficView& view, HeadlessGame& game, std::vector<const GameObject*>& slots) {
  // Cars from the Refresh(true) of an earlier call must be gone again, not merely left out of
  // date.
  view.Refresh(false);
  EXPECT_TRUE(view.cars().empty()) << "cars read though not asked for";
  const std::vector<TrafficView::Gem> expected = GemsBySearch(game);
  // Asserted before the loop because both lists are read with the same index; a mismatch leaves
  // this helper at once.
  ASSERT_EQ(view.gems().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TrafficView::Gem& seen = view.gems()[i];
    EXPECT_EQ(seen.object, expected[i].object);
    ExpectSamePlace(seen.position, expected[i].position);
    ASSERT_LT(seen.slot, view.gemSlots());
    // A null entry means that nobody has used the slot yet, so the first gem seen there claims it.
    if (!slots[seen.slot]) slots[seen.slot] = seen.object;
    EXPECT_EQ(slots[seen.slot], seen.object) << "a slot changed hands";
  }
  view.Refresh(true);
  std::vector<const GameObject*> cars;
  for (const TrafficView::Car& car : view.cars()) cars.push_back(car.object);
  // Compares order as well as content: the view has to list cars in hierarchy order, as the search
  // does.
  EXPECT_EQ(cars, CarsBySearch(game));
}

TEST(TrafficView, SeesTheGemsAndCarsOfTheLiveTilesAsASearchOfTheSceneDoes) {
  const struct {
    const char* road;
    HeadlessGameOptions options;
  } roads[] = {
      // The turning road's traffic crosses it from career level 16 on.
      {"turning", CareerLevel(16)},
      {"straight", CareerLevel(0, RoadKind::Straight)},
  };
  for (const auto& row : roads) {
    SCOPED_TRACE(row.road);
    LogCapture quiet;
    HeadlessGame game(row.options);
    ASSERT_TRUE(StepUntil(game, [&] { return game.currentRun() != nullptr; }, 3000));
    TrafficView view(game.scene());
    view.Refresh(false);
    // Without a gem at the start the comparisons below could succeed on empty lists.
    ASSERT_FALSE(view.gems().empty());
    std::vector<const GameObject*> slots(view.gemSlots(), nullptr);
    // Tiles are laid, retired and laid again, gems are collected on the way.
    for (int i = 0; i < 12 && !game.done(); ++i) {
      SCOPED_TRACE("after " + std::to_string(i * 40) + " frames");
      ExpectSeenAsBySearch(view, game, slots);
      // Forty frames between looks, at most 480 in all, leave time for tiles to be retired and
      // laid again.
      for (int f = 0; f < 40; ++f) game.Step();
    }
    // A gem is seen where it is moved to, with its holder or on its own; one collected is gone.
    ASSERT_FALSE(view.gems().empty());
    // A copy, not a reference into gems(), because the refresh inside the next check may rebuild
    // that list.
    const TrafficView::Gem first = view.gems().front();
    Transform* holder = first.object->transform()->parent();
    // Moves the parent and leaves the gem's local position alone, so a view that watched only the
    // gem's own transform would report the old place.
    holder->SetLocalPosition(holder->localPosition() + Vector3(0.5f, 0.0f, 0.0f));
    ExpectSeenAsBySearch(view, game, slots);
    const TrafficView::Gem last = view.gems().back();
    last.object->transform()->SetLocalPosition(last.object->transform()->localPosition() + Vector3(0.0f, 0.0f, 1.0f));
    ExpectSeenAsBySearch(view, game, slots);
    for (pickableObjectScript* gem : game.world().FindObjectsOfType<pickableObjectScript>(true)) {
      // Sets the flag directly, without the vehicle touching the gem. The object stays active, so
      // the view has to look at the flag itself.
      if (gem->gameObject() == last.object) gem->collected = true;
    }
    ExpectSeenAsBySearch(view, game, slots);
  }
}

void ExpectSameFix(const RoadView::Fix& kept, const RoadView::Fix& fresh) {
  EXPECT_EQ(kept.along, fresh.along);
  EXPECT_EQ(kept.across, fresh.across);
  ExpectSamePlace(kept.forward, fresh.forward);
}

// Asks every question twice, once with a memo kept per gem and once with an empty one. The memo
// may save work but must not change the answer when the road, the stretch or the place asked about
// has changed since.
TEST(RoadView, AKeptSearchGivesWhatAFreshOneGives) {
  LogCapture quiet;
  HeadlessGame game(CareerLevel(0));
  const turnPlayerScript& vehicle = *game.scene().vehicle;
  ASSERT_TRUE(StepUntil(game, [&] { return vehicle.started; }, 3000));
  RoadView road(game.scene());
  TrafficView gems(game.scene());
  gems.Refresh(false);
  // One memo per slot is enough because a slot stays with its gem, which the TrafficView test
  // checks.
  std::vector<RoadView::Memo> memos(gems.gemSlots());
  int compared = 0;
  // Over many frames the road is rebuilt, the stretch searched changes, and every few
  // frames each gem's search is asked about a place beside the gem.
  for (int frame = 0; frame < 900 && !game.done(); ++frame) {
    game.Step();
    road.Refresh();
    if (road.empty()) continue;
    gems.Refresh(false);
    const float along = road.Locate(vehicle.transform()->position()).along;
    // Two stretches that overlap: 50 units ahead of the vehicle, and from 10 behind it to 120
    // ahead. Both use the same memo in turn, so it keeps meeting a stretch other than the one it
    // was filled for.
    const RoadView::Span spans[] = {road.SegmentsBetween(along, along + 50.0f),
                                    road.SegmentsBetween(along - 10.0f, along + 120.0f)};
    for (const TrafficView::Gem& gem : gems.gems()) {
      // In frames 0, 7, 14 and so on the place jumps aside, then back in the frame after, so the
      // memo is also tried with a place that has moved.
      const Vector3 place = frame % 7 == 0 ? gem.position + Vector3(1.5f, 0.0f, -2.0f) : gem.position;
      for (const RoadView::Span& span : spans) {
        RoadView::Memo fresh;
        ExpectSameFix(road.LocateBetween(place, span, memos[gem.slot]), road.LocateBetween(place, span, fresh));
        ++compared;
      }
    }
    // Stops at the first bad frame, since the same fault would otherwise be reported for hundreds
    // more.
    if (HasFailure()) break;
  }
  EXPECT_GT(compared, 1000);
}

void ExpectSameObstacles(const std::vector<RoadView::Obstacle>& kept, const std::vector<RoadView::Obstacle>& fresh) {
  // Has to be an assertion: the loop indexes both lists by the size of the first.
  ASSERT_EQ(kept.size(), fresh.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE("obstacle " + std::to_string(i));
    EXPECT_EQ(kept[i].object, fresh[i].object);
    EXPECT_EQ(kept[i].from, fresh[i].from);
    EXPECT_EQ(kept[i].to, fresh[i].to);
    EXPECT_EQ(kept[i].left, fresh[i].left);
    EXPECT_EQ(kept[i].right, fresh[i].right);
    EXPECT_EQ(kept[i].swings, fresh[i].swings);
    EXPECT_EQ(kept[i].swingAcross, fresh[i].swingAcross);
    EXPECT_EQ(kept[i].swingFrequency, fresh[i].swingFrequency);
  }
}

// What a view kept over the frames gives against a view made for the frame.
void ExpectObstaclesAsFresh(const RoadView& kept, const GameScene& scene) {
  // A new view knows nothing of earlier frames, so its bands come from the scene as it stands now.
  // It needs its own Refresh before it can be asked.
  RoadView fresh(scene);
  fresh.Refresh();
  ExpectSameObstacles(kept.Obstacles(), fresh.Obstacles());
}

// Works in two parts: first the kept bands are compared while the game runs, then single inputs of
// one band are changed by hand with no frame in between.
TEST(RoadView, KeptObstacleBandsAreTheBandsAFreshViewWorksOut) {
  LogCapture quiet;
  HeadlessGameOptions options;
  options.seed = 5;
  options.endless = true;
  options.level = 6;  // the endless run is open from here on
  HeadlessGame game(options);
  const turnPlayerScript& vehicle = *game.scene().vehicle;
  ASSERT_TRUE(StepUntil(game, [&] { return vehicle.started; }, 3000));
  RoadView road(game.scene());
  // Tiles come and go, the road is rebuilt under the kept bands, obstacles slide and spin:
  // looked at until moving ones have been on the road for a while.
  int rebuiltWithObstacles = 0, framesWithMotion = 0;
  std::size_t lastCount = 0;
  for (int frame = 0; frame < 12000 && !game.done() && framesWithMotion < 300; ++frame) {
    game.Step();
    road.Refresh();
    const std::vector<RoadView::Obstacle>& seen = road.Obstacles();
    const bool moving = std::any_of(seen.begin(), seen.end(), [](const RoadView::Obstacle& o) {
      return o.object->GetComponent<NewDynamicObstacle>() != nullptr;
    });
    framesWithMotion += moving ? 1 : 0;
    // Making a fresh view is costly, so quiet frames are thinned out. With nothing moving and the
    // count unchanged, frame 7 is skipped and frame 10 compared; a moving obstacle or a new count
    // is compared at once.
    if (frame % 5 != 0 && seen.size() == lastCount && !moving) continue;
    // Has to run before lastCount is updated, or the change in count would no longer be visible.
    if (seen.size() != lastCount && !seen.empty()) ++rebuiltWithObstacles;
    lastCount = seen.size();
    SCOPED_TRACE("frame " + std::to_string(frame));
    ExpectObstaclesAsFresh(road, game.scene());
    if (HasFailure()) return;
  }
  EXPECT_GT(rebuiltWithObstacles, 3);
  ASSERT_GE(framesWithMotion, 300) << "too few moving obstacles on the road";

  // What a band is worked out from, changed between two looks.
  NewDynamicObstacle* motion = nullptr;
  // Picks an obstacle that is on the road now, has a motion and has a box, because the rows below
  // change all of these. With several candidates the last one found is used.
  for (NewDynamicObstacle* candidate : game.world().FindObjectsOfType<NewDynamicObstacle>()) {
    for (const RoadView::Obstacle& o : road.Obstacles()) {
      if (o.object == candidate->gameObject() && candidate->GetComponent<BoxCollider>()) motion = candidate;
    }
  }
  ASSERT_NE(motion, nullptr) << "no obstacle with a motion on the road";
  BoxCollider& box = *motion->GetComponent<BoxCollider>();
  Transform& place = *motion->transform();
  // The rows build on one another: nothing is put back, so each change starts from what the row
  // before it left.
  const struct {
    const char* change;
    void (*apply)(NewDynamicObstacle&, BoxCollider&, Transform&);
  } changes[] = {
      {"its volume grows", [](NewDynamicObstacle&, BoxCollider& b, Transform&) { b.size = b.size + Vector3(2.0f, 0.0f, 1.0f); }},
      {"its volume moves", [](NewDynamicObstacle&, BoxCollider& b, Transform&) { b.center = b.center + Vector3(1.0f, 0.0f, 0.0f); }},
      {"it reaches further", [](NewDynamicObstacle& m, BoxCollider&, Transform&) { m.distance += 3.0f; }},
      {"it moves another way",
       [](NewDynamicObstacle& m, BoxCollider&, Transform&) {
         // Switches to whichever kind it is not, so the row is a real change whatever motion the
         // obstacle had.
         m.obstacleType = m.obstacleType == NewDynamicObstacle::MotionType::ConstantRotation
                              ? NewDynamicObstacle::MotionType::MovingLeft
                              : NewDynamicObstacle::MotionType::ConstantRotation;
       }},
      {"it is put elsewhere",
       [](NewDynamicObstacle&, BoxCollider&, Transform& t) { t.SetLocalPosition(t.localPosition() + Vector3(0.0f, 0.0f, 2.5f)); }},
  };
  for (const auto& row : changes) {
    SCOPED_TRACE(row.change);
    // Makes the view work out its bands before the change. The road is not refreshed afterwards,
    // so Obstacles() itself has to notice that its inputs differ.
    road.Obstacles();
    row.apply(*motion, box, place);
    ExpectObstaclesAsFresh(road, game.scene());
  }
}

}  // namespace
