#include "platform/storage/FileKeyValueStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "velloway-prefs 1";

std::string Quote(const fs::path& path) {
  // Built by append: g++ 12 at -O3 warns falsely (-Wrestrict) on "'" + string.
  std::string out = "'";
  out += path.native();
  out += '\'';
  return out;
}

std::string ErrnoText(int error) { return std::strerror(error); }

// Space, control bytes, non-ASCII and '%' become %XX so any key fits on one line.
std::string EscapeKey(const std::string& key) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || byte == '%') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> UnescapeKey(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte <= 0x20 || byte >= 0x7f) return std::nullopt;
    if (byte != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

template <typename T>
std::string FormatNumber(T value) {
  // Shortest form that reads back to the same bits, independent of locale.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadAll(const fs::path& path, std::string& out, int& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    // ENOTDIR: part of the folder path is a plain file, so there is no prefs file either.
    return error == ENOENT || error == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      ::close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ReadResult::Ok;
}

bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes next to the target and renames over it, so readers see the old or the new file, whole.
bool WriteAtomically(const fs::path& path, const std::string& data, std::string& error) {
  const fs::path folder = path.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      error = "cannot create folder " + Quote(folder) + ": " + ec.message();
      return false;
    }
  }
  const fs::path temporary = fs::path(path).concat(".tmp");
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int code = errno;
    error = "cannot create " + Quote(temporary) + ": " + ErrnoText(code);
    return false;
  }
  const auto fail = [&error](const char* what, const fs::path& file) {
    const int code = errno;
    error = std::string(what) + " " + Quote(file) + ": " + ErrnoText(code);
    return false;
  };
  bool ok = WriteAll(fd, data) || fail("cannot write", temporary);
  if (ok && ::fsync(fd) != 0) ok = fail("cannot flush", temporary);
  if (::close(fd) != 0 && ok) ok = fail("cannot close", temporary);
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = fail("cannot replace", path);
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself lives in the folder; flushing it is best effort.
  const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace

FileKeyValueStore::FileKeyValueStore(fs::path file) : path_(std::move(file)) { Load(); }

FileKeyValueStore::~FileKeyValueStore() {
  if (changed_) Save();
}

fs::path FileKeyValueStore::DefaultPath() {
  // Relative XDG values are to be ignored, per the XDG base directory rules.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
    return fs::path(dataHome) / "velloway" / "prefs.txt";
  }
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "velloway" / "prefs.txt";
  Debug::LogWarning("Prefs: neither XDG_DATA_HOME nor HOME is set, using the working folder");
  return fs::path("velloway") / "prefs.txt";
}

void FileKeyValueStore::Load() {
  std::string text;
  int error = 0;
  switch (ReadAll(path_, text, error)) {
    case ReadResult::Missing:
      return;  // first start
    case ReadResult::Failed:
      KeepAside("unreadable: " + ErrnoText(error));
      return;
    case ReadResult::Ok:
      break;
  }
  std::string problem;
  if (!Parse(text, problem)) {
    values_.clear();
    KeepAside(problem);
  }
  changed_ = false;
}

bool FileKeyValueStore::Parse(const std::string& text, std::string& error) {
  std::string_view rest = text;
  int lineNumber = 0;
  while (!rest.empty()) {
    ++lineNumber;
    const std::size_t end = rest.find('\n');
    // Saves always end in a newline; a missing one means the file was cut short.
    if (end == std::string_view::npos) {
      error = "line " + std::to_string(lineNumber) + " is cut short";
      return false;
    }
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);

    if (lineNumber == 1) {
      if (line != kHeader) {
        error = "unknown header";
        return false;
      }
      continue;
    }
    const std::string where = "line " + std::to_string(lineNumber);
    const std::size_t keyEnd = line.size() >= 2 ? line.find(' ', 2) : std::string_view::npos;
    if (line.size() < 2 || (line[0] != 'i' && line[0] != 'f') || line[1] != ' ' ||
        keyEnd == std::string_view::npos) {
      error = where + " is not a key line";
      return false;
    }
    const auto key = UnescapeKey(line.substr(2, keyEnd - 2));
    if (!key) {
      error = where + " has a badly escaped key";
      return false;
    }
    if (values_.count(*key) > 0) {
      error = where + " repeats a key";
      return false;
    }
    const std::string_view number = line.substr(keyEnd + 1);
    if (line[0] == 'i') {
      const auto value = ParseNumber<int>(number);
      if (!value) {
        error = where + " has a bad int";
        return false;
      }
      values_[*key] = *value;
    } else {
      const auto value = ParseNumber<float>(number);
      if (!value) {
        error = where + " has a bad float";
        return false;
      }
      values_[*key] = *value;
    }
  }
  if (lineNumber == 0) {
    error = "empty file";
    return false;
  }
  return true;
}

void FileKeyValueStore::KeepAside(const std::string& reason) {
  for (int n = 1;; ++n) {
    const fs::path kept = fs::path(path_).concat(".damaged-" + std::to_string(n));
    struct stat info {};
    if (::lstat(kept.c_str(), &info) == 0) continue;
    const int lookup = errno;
    if (lookup != ENOENT) {
      // Cannot tell whether the name is free; leave everything as it is.
      mustNotOverwrite_ = true;
      Debug::LogError("Prefs: " + Quote(path_) + " is damaged (" + reason + ") and could not be kept aside as " +
                      Quote(kept) + " (" + ErrnoText(lookup) + "); starting with defaults and not saving over it");
      return;
    }
    if (::rename(path_.c_str(), kept.c_str()) != 0) {
      const int code = errno;
      mustNotOverwrite_ = true;
      Debug::LogError("Prefs: " + Quote(path_) + " is damaged (" + reason + ") and could not be moved to " +
                      Quote(kept) + " (" + ErrnoText(code) + "); starting with defaults and not saving over it");
      return;
    }
    Debug::LogWarning("Prefs: " + Quote(path_) + " is damaged (" + reason + "); kept it as " + Quote(kept) +
                      " and starting with defaults");
    return;
  }
}

std::string FileKeyValueStore::Serialise() const {
  std::string out(kHeader);
  out += '\n';
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      out += "i " + EscapeKey(key) + " " + FormatNumber(*i) + "\n";
    } else {
      out += "f " + EscapeKey(key) + " " + FormatNumber(std::get<float>(value)) + "\n";
    }
  }
  return out;
}

void FileKeyValueStore::Save() {
  if (mustNotOverwrite_) {
    lastSaveFailed_ = true;
    Debug::LogError("Prefs: not saving over " + Quote(path_) + ", which is damaged and could not be kept aside");
    return;
  }
  std::string error;
  if (!WriteAtomically(path_, Serialise(), error)) {
    lastSaveFailed_ = true;
    Debug::LogError("Prefs: save failed, values kept in memory only: " + error);
    return;
  }
  lastSaveFailed_ = false;
  changed_ = false;
}

}  // namespace engine
