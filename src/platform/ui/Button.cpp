/*
 * Each input method first checks TakesInput; if that fails, no listener runs and the result is
 * false.
 */
#include "platform/ui/Button.h"

namespace engine {

bool Button::Click() {
  if (!TakesInput()) return false;
  onClick.Invoke();
  return true;
}

bool Button::PointerDown() {
  if (!TakesInput()) return false;
  onPointerDown.Invoke();
  return true;
}

bool Button::PointerUp() {
  if (!TakesInput()) return false;
  onPointerUp.Invoke();
  return true;
}

}  // namespace engine
