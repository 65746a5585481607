#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine::tiles {

// What both roads' tiles do with a group of variants under them.

inline int VariantCount(const Ref<GameObject>& group) { return group ? group->transform()->childCount() : 0; }

inline void HideVariants(const Ref<GameObject>& group) {
  if (!group) return;
  for (Transform* child : group->transform()->children()) child->gameObject()->SetActive(false);
}

}  // namespace engine::tiles
