#include "game/CasualGameManager.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {
// The palette draws hues from 0 to 254, in 255ths.
float DrawHue(SeededRandom& random) { return static_cast<float>(random.NextInRange(0, 255)) / 255.0f; }

constexpr float kMinHueDistance = 0.15f;
// Not a third: the shifted hues of the game were tuned with this value.
constexpr float kHueShift = 0.333f;
constexpr float kStageHueStep = 20.0f / 255.0f;

// 32-bit two's complement, as the phone adds: a saved level of any size must not
// overflow, and the wrap rules then fold the sum into the lists.
int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
}  // namespace

void CasualGameManager::BuildPalettes() {
  if (paletteSize < 1) {
    // Every palette position would loop for ever on an empty palette.
    Debug::LogWarning("CasualGameManager: paletteSize " + std::to_string(paletteSize) +
                      " is below 1; building a palette of 1 colour");
    paletteSize = 1;
  }
  paletteRandom = SeededRandom(paletteSeed);
  const auto size = static_cast<std::size_t>(paletteSize);
  mainPalette.assign(size, Color());
  secondaryPalette.assign(size, Color());
  accentPalette.assign(size, Color());

  // Two draws are spent; the second one stays.
  lastHue = DrawHue(paletteRandom);
  lastHue = DrawHue(paletteRandom);

  for (std::size_t i = 0; i < size; ++i) {
    mainPalette[i] = RandomDistinctHueColor(0.18f, 1.0f);
    secondaryPalette[i] = HueShiftedColor(mainPalette[i], 0.65f, 1.0f, -1);
    accentPalette[i] = HueShiftedColor(mainPalette[i], 0.6f, 0.9f, +1);
  }
}

Color CasualGameManager::RandomDistinctHueColor(float saturation, float brightness) {
  // Distance on the line, not around the circle: 0.0 and 0.99 count as distinct.
  float hue = DrawHue(paletteRandom);
  while (std::fabs(hue - lastHue) < kMinHueDistance) hue = DrawHue(paletteRandom);
  lastHue = hue;
  return Color::HSVToRGB(hue, saturation, brightness);
}

Color CasualGameManager::HueShiftedColor(Color color, float saturation, float brightness, int hueDirection) {
  float hue = 0.0f, ownSaturation = 0.0f, ownValue = 0.0f;
  Color::RGBToHSV(color, hue, ownSaturation, ownValue);
  hue += static_cast<float>(hueDirection) * kHueShift;
  if (hue < 0.0f) {
    hue += 1.0f;
  } else if (hue > 1.0f) {
    hue -= 1.0f;
  }
  return Color::HSVToRGB(hue, saturation, brightness);
}

Color CasualGameManager::InfiniteStageColor(int stage) {
  float hue = static_cast<float>(stage) * kStageHueStep;
  while (hue > 1.0f) hue -= 1.0f;
  return Color::HSVToRGB(hue, 0.18f, 1.0f);
}

int CasualGameManager::GetNextColorEnumerator(int index) {
  if (paletteSize < 1) return 0;
  // The same as subtracting the size until the index fits; any negative index is the last.
  if (index < 0) return paletteSize - 1;
  return index % paletteSize;
}

Color CasualGameManager::SelectNextBackGroundColor(int index) {
  if (!Present(!backgroundColors.empty(), "backgroundColors")) return Color::white();
  const int count = static_cast<int>(backgroundColors.size());
  const int i = index < 0 ? 0 : index % count;
  return backgroundColors[static_cast<std::size_t>(i)];
}

void CasualGameManager::ApplyLevelTheme() {
  // Endless stages compute their colours; career levels take them from the palettes.
  if (isInfinite) {
    mainColor = InfiniteStageColor(infiniteStage);
    secondaryColor = HueShiftedColor(mainColor, 0.65f, 1.0f, -1);
    accentColor = HueShiftedColor(mainColor, 0.6f, 0.9f, +1);
  } else if (Present(!mainPalette.empty(), "mainPalette")) {
    const auto p = static_cast<std::size_t>(GetNextColorEnumerator(gameLevel));
    mainColor = mainPalette[p];
    secondaryColor = secondaryPalette[p];
    accentColor = accentPalette[p];
  }

  for (auto [camera, what] : {std::pair{backgroundCamera, "backgroundCamera"}, std::pair{gameCamera, "gameCamera"},
                              std::pair{secondaryCamera, "secondaryCamera"}, std::pair{videoCamera, "videoCamera"}}) {
    if (Present(camera, what)) camera->backgroundColor = mainColor;
  }
  WriteFogMaterials();
  if (Present(redMaterial, "redMaterial")) redMaterial->color = Color::red();
  // The career palette in both modes: the colour of the level completed last.
  if (Present(transitionMaterial, "transitionMaterial") && !mainPalette.empty()) {
    const int last = GetNextColorEnumerator(WrappingAdd(gameLevel, -1));
    transitionMaterial->color = mainPalette[static_cast<std::size_t>(last)];
  }
  if (Present(accentTextMesh, "accentTextMesh")) accentTextMesh->color = accentColor;
  if (Present(accentMaterial, "accentMaterial")) accentMaterial->color = accentColor;
  if (Present(accentMaterial2, "accentMaterial2")) accentMaterial2->color = accentColor;
  if (Present(levelProgressFill, "levelProgressFill")) levelProgressFill->color = secondaryColor;
  if (Present(resumeCountdownImage, "resumeCountdownImage")) resumeCountdownImage->color = accentColor;
  // The store draws its frames and fills with these.
  selectedFrameColor = mainColor;
  progressFillColor = secondaryColor;
  // Hidden objects are tinted too, so they show the theme when they appear.
  TintImageOn(newVehiclesBadge.get(), accentColor, "newVehiclesBadge");
  TintImageOn(tintedFrame.get(), secondaryColor, "tintedFrame");
  if (Present(gdprButton, "gdprButton")) {
    if (Image* image = gdprButton->GetComponentInChildren<Image>(true)) {
      image->color = accentColor;
    } else {
      Provided(false, "an image on gdprButton");
    }
  }
  // The settings controls, each at its fixed child path.
  TintChildImage(qualityToggle.get(), 0, "qualityToggle");
  TintChildImage(sensitivitySlider.get(), 2, "sensitivitySlider");
  TintChildImage(sfxToggle.get(), 0, "sfxToggle");
  TintChildImage(musicToggle.get(), 0, "musicToggle");
  TintKeepingAlpha(tintedImage2, secondaryColor, "tintedImage2");
  TintKeepingAlpha(tintedImage, secondaryColor, "tintedImage");

  // The background follows the career level, also in endless runs.
  if (Present(!backgroundMeshes.empty(), "backgroundMeshes")) {
    currentBackgroundMesh = backgroundMeshes[static_cast<std::size_t>(GetChosenBackground(gameLevel))];
  }
  if (Present(!roadDetailMeshes.empty(), "roadDetailMeshes")) {
    const int k = isInfinite ? infiniteStage : gameLevel;
    currentRoadDetailMesh = roadDetailMeshes[static_cast<std::size_t>(GetChosenRoadDetail(k))];
    nextRoadDetailMesh = roadDetailMeshes[static_cast<std::size_t>(GetChosenRoadDetail(WrappingAdd(k, 1)))];
  }
}

void CasualGameManager::WriteFogMaterials() {
  for (const auto& material : fogMaterials) {
    if (!Present(material, "an entry of fogMaterials")) continue;
    // The road's fog keeps its own main colour.
    if (material->name != "Fog-Road") material->color = secondaryColor;
    material->SetColor("_FogColor", mainColor);
  }
}

void CasualGameManager::TintImageOn(const GameObject* object, Color color, std::string_view what) {
  if (!Present(object != nullptr, what)) return;
  if (Image* image = object->GetComponent<Image>()) {
    image->color = color;
  } else {
    Provided(false, std::string("an image on ") + std::string(what));
  }
}

void CasualGameManager::TintChildImage(const Component* control, int firstChild, std::string_view what) {
  if (!Present(control != nullptr, what)) return;
  const Transform* root = control->transform();
  const Transform* first = root->childCount() > firstChild ? root->GetChild(firstChild) : nullptr;
  const Transform* second = first && first->childCount() > 0 ? first->GetChild(0) : nullptr;
  Image* image = second ? second->gameObject()->GetComponent<Image>() : nullptr;
  if (Provided(image != nullptr, std::string("the tinted image under ") + std::string(what))) image->color = accentColor;
}

void CasualGameManager::TintKeepingAlpha(const Ref<Image>& image, Color color, std::string_view what) {
  if (!Present(image, what)) return;
  image->color = Color(color.r, color.g, color.b, image->color.a);
}

void CasualGameManager::ChangeBackColorsGradually(float duration) {
  StartRoutine(ChangeBackColorsRoutine(duration), "ChangeBackColorsRoutine");
}

Routine CasualGameManager::FadeLevelColorRoutine(Color fromColor, Color toColor, float duration) {
  float t = 0.0f;
  // Ends without writing toColor itself: the last write is the last t below the duration.
  while (t < duration) {
    if (Present(transitionMaterial, "transitionMaterial")) {
      transitionMaterial->color = Color::Lerp(fromColor, toColor, t / duration);
    }
    t += clampedDeltaTime;
    co_await NextFrame();
  }
}

Routine CasualGameManager::ChangeBackColorsRoutine(float duration) {
  const int stage = infiniteStage;
  if (Present(!roadDetailMeshes.empty(), "roadDetailMeshes")) {
    currentRoadDetailMesh = roadDetailMeshes[static_cast<std::size_t>(GetChosenRoadDetail(stage))];
    nextRoadDetailMesh = roadDetailMeshes[static_cast<std::size_t>(GetChosenRoadDetail(WrappingAdd(stage, 1)))];
  }
  const Color from = InfiniteStageColor(stage);
  const Color to = InfiniteStageColor(WrappingAdd(stage, 1));
  float t = 0.0f;
  // The end is inclusive.
  while (t <= duration) {
    // The run is over: the menu has put its own colours up, and the stage stays.
    if (!levelRunning) co_return;
    mainColor = Color::Lerp(from, to, duration > 0.0f ? t / duration : 1.0f);
    secondaryColor = HueShiftedColor(mainColor, 0.65f, 1.0f, -1);
    accentColor = HueShiftedColor(mainColor, 0.6f, 0.9f, +1);
    if (Present(backgroundCamera, "backgroundCamera")) backgroundCamera->backgroundColor = mainColor;
    if (Present(videoCamera, "videoCamera")) videoCamera->backgroundColor = mainColor;
    WriteFogMaterials();
    if (Present(redMaterial, "redMaterial")) redMaterial->color = Color::red();
    if (Present(accentMaterial, "accentMaterial")) accentMaterial->color = accentColor;
    if (Present(resumeCountdownImage, "resumeCountdownImage")) resumeCountdownImage->color = accentColor;
    TintImageOn(tintedFrame.get(), secondaryColor, "tintedFrame");
    TintKeepingAlpha(tintedImage2, secondaryColor, "tintedImage2");
    TintKeepingAlpha(tintedImage, secondaryColor, "tintedImage");
    t += clampedDeltaTime;
    co_await NextFrame();
  }
  infiniteStage = WrappingAdd(infiniteStage, 1);
}

}  // namespace engine
