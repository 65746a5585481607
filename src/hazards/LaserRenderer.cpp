/*
 * Pins the two ends of a line renderer to two scene transforms, at creation and again every frame,
 * so that the line follows them as they move.
 */
#include "hazards/LaserRenderer.h"

#include <string>

#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr float kWidth = 0.2f;
}  // namespace

void LaserRenderer::Awake() {
  line = GetComponent<LineRenderer>();
  if (line) {
    line->startWidth = kWidth;
    line->endWidth = kWidth;
  }
  PlaceEnds();
}

void LaserRenderer::Update() { PlaceEnds(); }

void LaserRenderer::PlaceEnds() {
  if (!line || !startPoint || !endPoint) {
    // This runs every frame, so the flag keeps the log to one line.
    if (!reportedMissing_) {
      reportedMissing_ = true;
      Debug::LogWarning(std::string("LaserRenderer: ") + (line ? "no start or end point" : "no LineRenderer") +
                        " on " + name() + "; it draws nothing");
    }
    return;
  }
  line->SetPosition(0, startPoint->position());
  line->SetPosition(1, endPoint->position());
}

}  // namespace engine
