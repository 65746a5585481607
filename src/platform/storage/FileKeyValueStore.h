#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/storage/FileOperations.h"
#include "platform/storage/KeyValueStore.h"

namespace engine {

// The key-value store kept in one text file. Saves replace the file atomically (a
// temporary file of its own, fsync, rename), so a crash mid-write keeps the last save.
// While it lives the store holds a lock next to the file: a second copy of the game
// reads the save but plays on in memory and never writes it.
// A file that was read but does not parse is moved aside whole and every good line of it
// is kept; a file that cannot be read (or is no regular file, or is far too big) stays
// where it is, and this run plays on in memory without saving over it.
class FileKeyValueStore : public KeyValueStore {
 public:
  // Far above any real save: a bigger file is not read, and kept as it is.
  static constexpr off_t kMaxFileBytes = 1 << 20;

  // A test passes its own file operations to make calls fail.
  explicit FileKeyValueStore(std::filesystem::path file, std::shared_ptr<FileOperations> files = nullptr);
  // Saves if anything changed: quitting must not lose values.
  ~FileKeyValueStore() override;

  void Save() override;

  // $XDG_DATA_HOME/velloway/prefs.txt, else $HOME/.local/share/velloway/prefs.txt.
  static std::filesystem::path DefaultPath();

  const std::filesystem::path& path() const { return path_; }
  bool lastSaveFailed() const { return lastSaveFailed_; }
  // Why the last save did not reach the disk; empty when it did.
  const std::string& lastSaveProblem() const { return lastSaveProblem_; }
  // Set when this run plays in memory only (the file could not be read, another copy
  // holds it, ...): why, in a few words.
  const std::string& inMemoryReason() const { return inMemoryReason_; }
  // Where the last save that reached the disk is now, if there is one.
  std::optional<std::filesystem::path> PreviousSave() const;

 private:
  // What identifies the file that was read, to tell whether it is still the same one.
  struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
  };

  enum class ReadResult { Ok, Missing, Unreadable };

  void Load();
  ReadResult ReadFile(std::string& text, Identity& identity, std::string& problem);
  // False when another copy holds the lock; true when this store may write.
  bool TakeLock();
  void PlayInMemory(const std::string& reason);
  void RemoveLeftoverTemporaries();
  void KeepAside(const Identity& read, const std::string& reason);
  bool WriteAtomically(const std::string& data, std::string& error);
  std::string Serialise() const;

  std::filesystem::path path_;
  std::shared_ptr<FileOperations> files_;
  int lockFd_ = -1;
  // No lock could be had for reasons other than another copy (a folder without locks).
  bool lockUnavailable_ = false;
  bool lastSaveFailed_ = false;
  std::string lastSaveProblem_;
  std::string inMemoryReason_;
  std::optional<std::filesystem::path> keptAside_;
};

}  // namespace engine
