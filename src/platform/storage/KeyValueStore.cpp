/*
 * Keeps int and float values in one map and tracks in changed_ whether anything differs since the
 * last Save. Reads leave the map alone and fall back to the caller's default. Both setters go
 * through Set, which does not raise changed_ for a value already stored, and the deletes raise it
 * only if something was removed.
 */
#include "platform/storage/KeyValueStore.h"

#include <bit>
#include <cstdint>

namespace engine {

KeyValueStore::~KeyValueStore() = default;

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) { Set(key, value); }

void KeyValueStore::SetFloat(const std::string& key, float value) { Set(key, value); }

void KeyValueStore::Set(const std::string& key, Value value) {
  const auto it = values_.find(key);
  // The index tells int from float, so 1.0f stored over the int 1 skips the comparison, replaces
  // the value and its type, and counts as a change.
  if (it != values_.end() && it->second.index() == value.index()) {
    // Bitwise, so -0.0 over 0.0 still counts as a change.
    const bool same = std::holds_alternative<int>(value)
                          ? std::get<int>(it->second) == std::get<int>(value)
                          : std::bit_cast<uint32_t>(std::get<float>(it->second)) ==
                                std::bit_cast<uint32_t>(std::get<float>(value));
    // Equal bits also make a repeated NaN count as unchanged, which a float comparison would not.
    if (same) return;
  }
  values_[key] = value;
  changed_ = true;
}

bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

bool KeyValueStore::HasInt(const std::string& key) const {
  const auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second);
}

bool KeyValueStore::HasFloat(const std::string& key) const {
  const auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<float>(it->second);
}

void KeyValueStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) changed_ = true;
}

void KeyValueStore::DeleteAll() {
  if (!values_.empty()) changed_ = true;
  values_.clear();
}

void KeyValueStore::Save() { changed_ = false; }

}  // namespace engine
