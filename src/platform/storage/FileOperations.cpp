/*
 * Forwards each file operation straight to its system call and returns the result with errno as
 * the call left it; nothing is retried here, so short reads, short writes and EINTR reach the
 * caller.
 */
#include "platform/storage/FileOperations.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace engine {

FileOperations::~FileOperations() = default;

int FileOperations::Open(const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }

ssize_t FileOperations::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }

ssize_t FileOperations::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }

int FileOperations::Fstat(int fd, struct stat& info) { return ::fstat(fd, &info); }

int FileOperations::Stat(const std::string& path, struct stat& info) { return ::stat(path.c_str(), &info); }

int FileOperations::Lstat(const std::string& path, struct stat& info) { return ::lstat(path.c_str(), &info); }

int FileOperations::Fsync(int fd) { return ::fsync(fd); }

int FileOperations::Close(int fd) { return ::close(fd); }

int FileOperations::Flock(int fd, int operation) { return ::flock(fd, operation); }

// The chosen name is written into the string's own buffer, so the caller reads the path back from
// pathTemplate. O_CLOEXEC closes the descriptor in a program started by exec.
int FileOperations::MakeTemporary(std::string& pathTemplate) { return ::mkostemp(pathTemplate.data(), O_CLOEXEC); }

int FileOperations::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str());
}

int FileOperations::Unlink(const std::string& path) { return ::unlink(path.c_str()); }

}  // namespace engine
