#pragma once

#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

class AdMediationManager;
class Animator;
class AudioSource;
class Button;
class CasualGameManager;
class GameObject;
class StartGameOnAnimationEnd;
class World;

// The manager's pieces of a scene, shared by the game scene and the test scenes. Built in
// this order (the game scene's): the manager object, its assets, the screens, the splash,
// the manager's world objects. Rectangles are in pixels of the 1080 x 1920 layout screen.

struct ManagerObject {
  GameObject* object = nullptr;
  CasualGameManager* manager = nullptr;
  AdMediationManager* link = nullptr;
  AudioSource* music = nullptr;  // not playing on awake: the playlist routine starts it
};
// The object "GameManager" with the manager, the advertising link and the music source, at
// the highest priority: the manager wakes first, so Instance() is set for every later creation.
ManagerObject BuildManagerObject(World& world);

struct NamedClip {
  std::string name;
  float seconds = 1.0f;
};

// How many stand-in entries the manager's lists hold; the defaults are the game scene's.
struct ManagerAssetOptions {
  // Background and prop meshes per list: one per level, then the lists repeat.
  int backgroundMeshes = 5;
  int roadDetailMeshes = 5;
  int propMeshes = 5;
  std::vector<NamedClip> musicTracks = {{"Music-Highway", 142.0f}, {"Music-Neon", 128.0f}, {"Music-Dunes", 155.0f}};
  // The menu backgrounds the store's tiers and the theme step through.
  std::vector<Color> backgroundColors = {Color(0.95f, 0.55f, 0.45f, 1.0f), Color(0.45f, 0.75f, 0.95f, 1.0f),
                                         Color(0.55f, 0.9f, 0.5f, 1.0f), Color(0.95f, 0.85f, 0.4f, 1.0f),
                                         Color(0.75f, 0.55f, 0.95f, 1.0f)};
};
// The manager's settings and its assets: named meshes, materials, clips, colours.
void BuildManagerAssets(CasualGameManager& manager, const ManagerAssetOptions& options = {});

// The buttons of the screens, each wired to its manager handler. The scripted player taps
// them through the event system at the centre of their screen rectangle.
struct GameSceneButtons {
  Button* play = nullptr;          // main menu: the mode choice
  Button* vehicles = nullptr;      // main menu: the vehicle store
  Button* settings = nullptr;      // main menu
  Button* career = nullptr;        // mode choice: StartNewLevel
  Button* infinite = nullptr;      // mode choice: StartInfiniteLevel
  Button* gdprAccept = nullptr;    // consent dialog
  Button* gdprDecline = nullptr;   // consent dialog
  Button* gdprMoreInfo = nullptr;  // consent dialog: its details panel
  Button* privacyPolicy = nullptr; // the details panel: OpenPrivacyPolicy
  Button* rateLater = nullptr;     // rating prompt
  Button* exitYes = nullptr;       // exit popup: QuitGame
  Button* exitNo = nullptr;        // exit popup
  Button* nextLevel = nullptr;     // level-completed panel
  Button* gameOverMenu = nullptr;  // game-over panel
  Button* resumeWatch = nullptr;   // resume offer: ResumeWithVideo
  Button* resumeSkip = nullptr;    // resume offer: SkipResumeWithVideo
  Button* videoClose = nullptr;    // promotional video: EnableMainMenu
  Button* nextVehicle = nullptr;      // vehicle store: the next unlocked vehicle
  Button* previousVehicle = nullptr;  // vehicle store: the previous unlocked vehicle
  Button* selectVehicle = nullptr;    // vehicle store: SelectVehicle
};

struct ScreenOptions {
  // Seconds of the shield icon's looping "Idle".
  float shieldIdleSeconds = 1.0f;
};
// Every screen, popup, label and control the manager references, the buttons wired to its
// handlers, and the mission and store button templates under `templates` (an inactive holder).
GameSceneButtons BuildScreens(World& world, CasualGameManager& manager, GameObject* templates,
                              const ScreenOptions& options = {});

// The shield icon of the in-run display: idles until the manager plays "Shield _Updated".
GameObject* BuildShieldIcon(World& world, GameObject* parent, CasualGameManager& manager, float idleSeconds);

struct SplashOptions {
  // The hero enters, waves (the intro waits for "Wave2" to end), then idles; a length of 0
  // leaves "Enter" or "Wave2" out, and the animation starts in its first state.
  float enterSeconds = 0.3f;
  float waveSeconds = 1.2f;
  float idleSeconds = 1.0f;
  // Off, the intro is disabled and never starts the game.
  bool runIntro = true;
};
struct Splash {
  GameObject* screen = nullptr;
  GameObject* animation = nullptr;
  Animator* animator = nullptr;
  StartGameOnAnimationEnd* intro = nullptr;
};
// The splash screen with its animation and the intro that starts the game when it ends.
Splash BuildSplash(World& world, CasualGameManager& manager, const SplashOptions& options = {});

// The manager's objects outside the screens: the editor guide it hides at creation, the menu
// world, the gameplay root (off at load: a run begin switches it on), the cameras, the
// accent text.
void BuildManagerWorld(World& world, CasualGameManager& manager);

}  // namespace engine
