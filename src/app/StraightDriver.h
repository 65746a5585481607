#pragma once

#include <array>
#include <vector>

#include "app/StraightRoadView.h"
#include "app/TrafficView.h"

namespace engine {

class GameObject;
class World;
struct GameScene;

// How the scripted player steers the straight road's vehicle. It plans its way across the
// road through what comes in the next seconds, in order: the obstacles, the cars as the
// band each sweeps while the vehicle passes its lane, and the gems, which it goes out of
// its way for when the way stays clear. Between two of them the vehicle can get only so far
// sideways; the plan is the place to be at the first that needs the least way across and
// takes the most gems. Ramming, it heads for the middle of the next obstacle instead. It
// swipes so that the vehicle's smoothed sideways step carries it there and no further.
class StraightDriver {
 public:
  StraightDriver(World& world, const GameScene& scene);

  // The horizontal swipe of this frame in pixels, 0 for none.
  float Swipe(bool ramObstacles);

 private:
  using Obstacle = StraightRoadView::Obstacle;
  // The places across the road the plan weighs, a quarter unit apart.
  static constexpr int kLanes = 49;
  // What the vehicle passes at one time, an obstacle group or a car, whose bands it must keep
  // out of; and a row of gems in one place across the road. Seconds from now.
  struct Gate {
    float start = 0.0f, end = 0.0f;
    int firstBand = 0, bandCount = 0;
  };
  struct GemRun {
    float start = 0.0f, end = 0.0f;
    float x = 0.0f;
    int count = 0;
  };

  // The world x to drive at.
  float ChooseLane(float x, float speed, bool ramObstacles);
  // Seconds until the vehicle has come this far along the road, the road's speed changing as
  // it is now until it reaches the speed it is heading for.
  float Arrival(float distance) const;
  // Each car that will cross the road while the vehicle passes its lane, as the band it
  // sweeps across the road meanwhile, into ahead_.
  void AddCars();
  // The obstacles, cars and gems of the next seconds as gates and gem runs, in the order
  // they come.
  void BuildGates();
  // How far a place lies outside the gate's bands with clearance_ kept; 0 or less inside.
  float Room(const Gate& gate, float lane) const;
  // The least cost of a plan from each place at each gate, from the last gate back.
  void Plan();
  // The cheapest place at gate g within `reach` of x, and the way there; past the last gate,
  // the middle of the open road.
  float Arrive(int g, float x, float reach, float& place) const;
  // For each gem run between `from` and gate g, the least cost from its end on to the gate,
  // into runsOnward_: the same from wherever the vehicle comes to it.
  void RunsOnward(int g, float from);
  // The least cost of going from `lane`, `from` seconds from now, to gate g (or, past the
  // last, to the open road), by the best gem run on the way or none; `firstTarget` is the
  // place it heads for first. Reads runsOnward_ as RunsOnward(g, from) left it.
  float Onward(int g, float lane, float from, float& firstTarget) const;

  World& world_;
  const GameScene& scene_;
  StraightRoadView view_;
  TrafficView traffic_;
  // Kept from frame to frame, so that a plan allocates nothing once warm.
  std::vector<Obstacle> ahead_;
  std::vector<Gate> gates_;
  std::vector<GemRun> gemRuns_;
  std::vector<float> runsOnward_;
  // What each gate's obstacles reach across the road.
  std::vector<float> bandFrom_, bandTo_;
  std::vector<std::array<float, kLanes>> costs_;
  // Each gate's places with a finite cost, cheapest first.
  struct Order {
    std::array<int, kLanes> lanes{};
    int count = 0;
  };
  std::vector<Order> orders_;
  float clearance_ = 0.0f;
  float speed_ = 0.0f, lastSpeed_ = 0.0f, accel_ = 0.0f;
  float baseSpeed_ = 55.0f, topSpeed_ = 75.0f;
};

}  // namespace engine
