#pragma once

#include <filesystem>
#include <string>

#include "platform/storage/KeyValueStore.h"

namespace engine {

// The key-value store kept in one text file. Saves replace the file atomically
// (temporary file, fsync, rename), so a crash mid-write keeps the last save.
// A damaged file is moved aside, never overwritten, and the store starts empty.
class FileKeyValueStore : public KeyValueStore {
 public:
  explicit FileKeyValueStore(std::filesystem::path file);
  // Saves if anything changed: quitting must not lose values.
  ~FileKeyValueStore() override;

  void Save() override;

  // $XDG_DATA_HOME/velloway/prefs.txt, else $HOME/.local/share/velloway/prefs.txt.
  static std::filesystem::path DefaultPath();

  const std::filesystem::path& path() const { return path_; }
  bool lastSaveFailed() const { return lastSaveFailed_; }

 private:
  void Load();
  void KeepAside(const std::string& reason);
  std::string Serialise() const;
  bool Parse(const std::string& text, std::string& error);

  std::filesystem::path path_;
  bool lastSaveFailed_ = false;
  // Set when a damaged file could not be moved aside: saving would destroy it.
  bool mustNotOverwrite_ = false;
};

}  // namespace engine
