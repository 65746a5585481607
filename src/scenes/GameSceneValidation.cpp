/*
 * Gathers the contract breaches of a built scene by passing one collector through the checks of
 * each piece and returning its lines. Checks that need the manager or its world run only when
 * those handles are set, while the road checks follow the scene's road kind. Nothing stops at the
 * first breach, so one call reports on all the pieces it reaches.
 */
#include <string>
#include <vector>

#include "game/CasualGameManager.h"
#include "platform/scene/GameObject.h"
#include "scenes/GameScene.h"
#include "scenes/common/SceneCheck.h"
#include "scenes/manager/ManagerChecks.h"
#include "scenes/props/PropChecks.h"
#include "scenes/road/RoadChecks.h"
#include "scenes/road/RoadDressingChecks.h"
#include "scenes/road/StraightRoadChecks.h"
#include "scenes/road/TrafficChecks.h"
#include "scenes/vehicle/CameraChecks.h"
#include "scenes/vehicle/VehicleChecks.h"

namespace engine {

std::vector<std::string> ValidateGameScene(const GameScene& scene) {
  SceneCheck check;
  CheckManagerObject(scene.manager, check);
  // The world is reached through the manager's object, so the world-wide checks need that handle.
  if (scene.managerObject) {
    CheckRequiredFields(scene.managerObject->world(), check);
    CheckProps(scene.managerObject->world(), check);
  }
  // Stays null without a manager; the road and vehicle checks below then receive null as the root.
  const GameObject* gameplayRoot = nullptr;
  if (scene.manager) {
    const CasualGameManager& m = *scene.manager;
    gameplayRoot = m.gameplayRoot.get();
    CheckManagerAssets(m, check);
    CheckScreens(m, check);
    CheckManagerWorld(m, check);
    CheckSplash(m, scene.intro, check);
    for (std::size_t i = 0; i < m.vehicleModels.size(); ++i) {
      const GameObject* model = m.vehicleModels[i].get();
      const std::string name = "vehicle model " + std::to_string(i);
      // The collector hands back the condition it tested, so a null model is reported and never
      // dereferenced.
      if (check.That(model != nullptr, name + ": missing")) CheckVehicleModel(*model, name, check);
    }
  }
  if (scene.roadKind == RoadKind::Straight) {
    CheckSwipeVehicle(scene.player, gameplayRoot, check);
    // Without a manager, its defaults: a base speed of 55 and zones of 20.
    float topSpeed = 75.0f;
    if (const CasualGameManager* m = scene.manager) {
      topSpeed = StraightTopSpeed(m->baseSpeed, m->speedUpAmount, m->slowDownAmount);
    }
    CheckStraightRoad(scene.straightRoad, gameplayRoot, topSpeed, check);
    CheckStraightTileTraffic(scene.straightRoad, topSpeed, check);
  } else {
    CheckVehicle(scene.player, gameplayRoot, check);
    CheckTurnRoad(scene.road, gameplayRoot, check);
    CheckTurnTileTraffic(scene.road, check);
  }
  if (scene.managerObject) {
    CheckRoadDressing(scene.managerObject->world(), check);
    CheckCameras(scene.managerObject->world(), check);
  }
  CheckButtons(scene.buttons, check);
  return check.breaches();
}

}  // namespace engine
