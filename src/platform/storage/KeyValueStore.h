#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// The device's persistent key-value store. This base keeps everything in memory
// (what tests use); FileKeyValueStore writes it to disk.
class KeyValueStore {
 public:
  using Value = std::variant<int, float>;

  KeyValueStore() = default;
  virtual ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Reading a key stored with the other type gives the default, as the game expects.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  bool HasKey(const std::string& key) const;
  // Whether the key holds a value of that type.
  bool HasInt(const std::string& key) const;
  bool HasFloat(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // In memory there is nothing to write.
  virtual void Save();

 protected:
  void Set(const std::string& key, Value value);

  // Ordered so a saved file lists keys the same way every time.
  std::map<std::string, Value> values_;
  bool changed_ = false;
};

}  // namespace engine
