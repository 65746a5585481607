#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace engine {

// The file calls the file store makes, one virtual per call, so that a test can make any
// of them fail as a disk, a full folder or another process would. Each behaves like the
// POSIX call of the same name: on failure it returns -1 and sets errno.
class FileOperations {
 public:
  FileOperations() = default;
  virtual ~FileOperations();
  FileOperations(const FileOperations&) = delete;
  FileOperations& operator=(const FileOperations&) = delete;

  virtual int Open(const std::string& path, int flags, mode_t mode);
  virtual ssize_t Read(int fd, void* buffer, std::size_t size);
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual int Fstat(int fd, struct stat& info);
  // Follows links, as opening does.
  virtual int Stat(const std::string& path, struct stat& info);
  virtual int Lstat(const std::string& path, struct stat& info);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Flock(int fd, int operation);
  // mkstemp: replaces the trailing XXXXXX of the template with a name that was free.
  virtual int MakeTemporary(std::string& pathTemplate);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Unlink(const std::string& path);
};

}  // namespace engine
