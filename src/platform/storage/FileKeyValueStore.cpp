#include "platform/storage/FileKeyValueStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "velloway-prefs 1";
constexpr std::string_view kFormatName = "velloway-prefs ";
// Damaged copies are numbered; past this many something else is wrong with the folder.
constexpr int kMostKeptAside = 9999;
// A dropped line is logged with at most this many of its bytes.
constexpr std::size_t kQuotedLineBytes = 80;

std::string Quote(const fs::path& path) {
  // Built by append: g++ 12 at -O3 warns falsely (-Wrestrict) on "'" + string.
  std::string out = "'";
  out += path.native();
  out += '\'';
  return out;
}

std::string ErrnoText(int error) { return std::strerror(error); }

// A line of a damaged file may hold anything; the log gets it on one line, escaped.
std::string Printable(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size() && i < kQuotedLineBytes; ++i) {
    const auto byte = static_cast<unsigned char>(s[i]);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += s[i];
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(byte));
      out += buffer;
    }
  }
  if (s.size() > kQuotedLineBytes) out += "...";
  return out;
}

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

// What a file that was read holds: every well-formed line, and what was wrong with it.
struct Parsed {
  std::map<std::string, KeyValueStore::Value> values;
  // One entry per line that was not loaded.
  std::vector<std::string> dropped;
  // Faults of the whole file.
  std::vector<std::string> faults;
  bool damaged() const { return !dropped.empty() || !faults.empty(); }
};

// Why a key line is not loaded; empty when it was.
std::string ParseKeyLine(std::string_view line, std::map<std::string, KeyValueStore::Value>& values) {
  if (line.empty()) return "is blank";
  const std::size_t keyEnd = line.size() >= 2 ? line.find(' ', 2) : std::string_view::npos;
  if ((line[0] != 'i' && line[0] != 'f') || line.size() < 2 || line[1] != ' ' || keyEnd == std::string_view::npos) {
    return "is not a key line";
  }
  const auto key = UnescapeKey(line.substr(2, keyEnd - 2));
  if (!key) return "has a badly escaped key";
  // The first of two lines for one key is the one kept.
  if (values.count(*key) > 0) return "repeats a key";
  const std::string_view number = line.substr(keyEnd + 1);
  if (line[0] == 'i') {
    const auto value = ParseNumber<int>(number);
    if (!value) return "has a bad int";
    values[*key] = *value;
  } else {
    const auto value = ParseNumber<float>(number);
    if (!value) return "has a bad float";
    values[*key] = *value;
  }
  return {};
}

Parsed Parse(std::string_view text) {
  Parsed parsed;
  if (text.empty()) {
    parsed.faults.push_back("it is empty");
    return parsed;
  }
  bool carriageReturns = false;
  for (int lineNumber = 1; !text.empty(); ++lineNumber) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::string where = "line " + std::to_string(lineNumber) + " \"" + Printable(line) + "\"";
    // Saves always end in a newline: without one the last line may have lost its end.
    if (end == std::string_view::npos) {
      parsed.dropped.push_back(where + " is cut short");
      break;
    }
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
      carriageReturns = true;
    }
    if (lineNumber == 1) {
      if (line == kHeader) continue;
      if (line.starts_with(kFormatName)) {
        // Another version of the format: its lines may not mean what they mean here.
        parsed.faults.push_back("it is in another format, \"" + Printable(line) + "\"");
        parsed.values.clear();
        parsed.dropped.clear();
        return parsed;
      }
      parsed.dropped.push_back(where + " is not the header");
      continue;
    }
    const std::string why = ParseKeyLine(line, parsed.values);
    if (!why.empty()) parsed.dropped.push_back(where + " " + why);
  }
  if (carriageReturns) parsed.faults.push_back("it has Windows line ends");
  return parsed;
}

std::string FileKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

FileKeyValueStore::FileKeyValueStore(fs::path file, std::shared_ptr<FileOperations> files)
    : path_(std::move(file)), files_(files ? std::move(files) : std::make_shared<FileOperations>()) {
  Load();
}

FileKeyValueStore::~FileKeyValueStore() {
  if (changed_) Save();
  // Closing lets the lock go.
  if (lockFd_ >= 0) files_->Close(lockFd_);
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

void FileKeyValueStore::PlayInMemory(const std::string& reason) { inMemoryReason_ = reason; }

bool FileKeyValueStore::TakeLock() {
  const fs::path folder = path_.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
  }
  const std::string lockPath = path_.native() + ".lock";
  const int fd = files_->Open(lockPath, O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int code = errno;
    // No folder yet (and none to be made): the save that follows says why.
    if (code == ENOENT || code == ENOTDIR) return true;
    lockUnavailable_ = true;
    Debug::LogWarning("Prefs: cannot open the lock " + Quote(lockPath) + " (" + ErrnoText(code) +
                      "); saving without it");
    return true;
  }
  int rc = 0;
  do {
    rc = files_->Flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    lockFd_ = fd;
    return true;
  }
  const int code = errno;
  files_->Close(fd);
  if (code == EWOULDBLOCK) {
    PlayInMemory("is in use by another copy of the game");
    Debug::LogWarning("Prefs: another copy of the game is using " + Quote(path_) +
                      "; this one plays on without saving");
    return false;
  }
  // A folder whose file system has no locks: the atomic save still keeps every file whole.
  lockUnavailable_ = true;
  Debug::LogWarning("Prefs: cannot lock " + Quote(lockPath) + " (" + ErrnoText(code) + "); saving without a lock");
  return true;
}

void FileKeyValueStore::RemoveLeftoverTemporaries() {
  // Holding the lock, no save of another copy is under way: these are from interrupted saves.
  const std::string prefix = path_.filename().native() + ".tmp";
  std::error_code ec;
  const fs::path folder = path_.parent_path().empty() ? fs::path(".") : path_.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().native();
    std::error_code kindError;
    if (name.starts_with(prefix) && it->symlink_status(kindError).type() == fs::file_type::regular) {
      files_->Unlink(it->path().native());
    }
  }
}

FileKeyValueStore::ReadResult FileKeyValueStore::ReadFile(std::string& text, Identity& identity,
                                                          std::string& problem) {
  const auto tooBig = [&problem](off_t size) {
    problem = std::to_string(static_cast<long long>(size)) + " bytes, more than a save can hold";
  };
  // Looked at before it is opened, so a FIFO or a device is never opened at all.
  struct stat info {};
  if (files_->Stat(path_.native(), info) != 0) {
    const int code = errno;
    // ENOTDIR: part of the folder path is a plain file, so there is no prefs file either.
    if (code == ENOENT || code == ENOTDIR) return ReadResult::Missing;
    problem = ErrnoText(code);
    return ReadResult::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    problem = FileKind(info.st_mode);
    return ReadResult::Unreadable;
  }
  if (info.st_size > kMaxFileBytes) {
    tooBig(info.st_size);
    return ReadResult::Unreadable;
  }
  // Without blocking, in case it was swapped for a FIFO since.
  const int fd = files_->Open(path_.native(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
  if (fd < 0) {
    const int code = errno;
    if (code == ENOENT) return ReadResult::Missing;
    problem = ErrnoText(code);
    return ReadResult::Unreadable;
  }
  const auto fail = [&](std::string why) {
    files_->Close(fd);
    problem = std::move(why);
    return ReadResult::Unreadable;
  };
  if (files_->Fstat(fd, info) != 0) return fail(ErrnoText(errno));
  if (!S_ISREG(info.st_mode)) return fail(FileKind(info.st_mode));
  if (info.st_size > kMaxFileBytes) {
    tooBig(info.st_size);
    return fail(problem);
  }
  identity = {info.st_dev, info.st_ino, info.st_size, info.st_mtim};

  char buffer[4096];
  for (;;) {
    const ssize_t n = files_->Read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(ErrnoText(errno));
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > static_cast<std::size_t>(kMaxFileBytes)) return fail("it grew past what a save can hold");
  }
  files_->Close(fd);
  return ReadResult::Ok;
}

void FileKeyValueStore::Load() {
  const bool mayWrite = TakeLock();
  if (lockFd_ >= 0) RemoveLeftoverTemporaries();

  std::string text;
  Identity identity;
  std::string problem;
  switch (ReadFile(text, identity, problem)) {
    case ReadResult::Missing:
      return;  // first start
    case ReadResult::Unreadable:
      // Not damage: the file may be fine, and the next start reads it again.
      if (mayWrite) PlayInMemory("could not be read (" + problem + ")");
      Debug::LogError("Prefs: cannot read " + Quote(path_) + " (" + problem +
                      "); it stays as it is, this run plays on without saving, and the next start tries again");
      return;
    case ReadResult::Ok:
      break;
  }
  Parsed parsed = Parse(text);
  values_ = std::move(parsed.values);
  changed_ = false;
  if (!parsed.damaged()) return;

  std::string reason;
  for (const std::string& fault : parsed.faults) reason += (reason.empty() ? "" : ", ") + fault;
  if (!parsed.dropped.empty()) {
    reason += (reason.empty() ? "" : ", ") + std::to_string(parsed.dropped.size()) +
              (parsed.dropped.size() == 1 ? " line dropped" : " lines dropped");
  }
  if (mayWrite) {
    KeepAside(identity, reason);
  } else {
    Debug::LogWarning("Prefs: " + Quote(path_) + " is damaged (" + reason + "); loaded its " +
                      std::to_string(values_.size()) + " good values and left it to the copy that is using it");
  }
  for (const std::string& line : parsed.dropped) Debug::LogWarning("Prefs: dropped " + line + " of " + Quote(path_));
}

void FileKeyValueStore::KeepAside(const Identity& read, const std::string& reason) {
  const auto stayInMemory = [&](const std::string& why) {
    PlayInMemory("is damaged and " + why);
    Debug::LogError("Prefs: " + Quote(path_) + " is damaged (" + reason + ") and " + why + "; loaded its " +
                    std::to_string(values_.size()) + " good values and not saving over it");
  };
  // Only the file that was read may be moved: one saved since by another copy is not damaged.
  struct stat now {};
  if (files_->Stat(path_.native(), now) != 0 || now.st_dev != read.device || now.st_ino != read.inode ||
      now.st_size != read.size || !SameTime(now.st_mtim, read.modified)) {
    stayInMemory("changed while it was read");
    return;
  }
  for (int n = 1; n <= kMostKeptAside; ++n) {
    const fs::path kept = fs::path(path_).concat(".damaged-" + std::to_string(n));
    struct stat info {};
    if (files_->Lstat(kept.native(), info) == 0) continue;
    const int lookup = errno;
    if (lookup != ENOENT) {
      // Cannot tell whether the name is free; leave everything as it is.
      stayInMemory("could not be kept aside as " + Quote(kept) + " (" + ErrnoText(lookup) + ")");
      return;
    }
    if (files_->Rename(path_.native(), kept.native()) != 0) {
      stayInMemory("could not be moved to " + Quote(kept) + " (" + ErrnoText(errno) + ")");
      return;
    }
    keptAside_ = kept;
    // The good values must reach a fresh file even if nothing else changes.
    changed_ = true;
    Debug::LogWarning("Prefs: " + Quote(path_) + " is damaged (" + reason + "); kept it as " + Quote(kept) +
                      " and loaded its " + std::to_string(values_.size()) + " good values");
    return;
  }
  stayInMemory("no free name was left to keep it aside");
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

bool FileKeyValueStore::WriteAtomically(const std::string& data, std::string& error) {
  const fs::path folder = path_.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      error = "cannot create folder " + Quote(folder) + ": " + ec.message();
      return false;
    }
  }
  // A name of its own: another copy's save can never truncate or rename this one.
  std::string temporary = path_.native() + ".tmp-XXXXXX";
  const int fd = files_->MakeTemporary(temporary);
  if (fd < 0) {
    error = "cannot create a temporary file next to " + Quote(path_) + ": " + ErrnoText(errno);
    return false;
  }
  const auto fail = [&error](const char* what, const std::string& file) {
    error = std::string(what) + " " + Quote(file) + ": " + ErrnoText(errno);
    return false;
  };
  bool ok = true;
  for (std::size_t done = 0; ok && done < data.size();) {
    const ssize_t n = files_->Write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;  // would loop for ever
    if (n <= 0) {
      ok = fail("cannot write", temporary);
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (ok && files_->Fsync(fd) != 0) ok = fail("cannot flush", temporary);
  if (files_->Close(fd) != 0 && ok) ok = fail("cannot close", temporary);
  if (ok && files_->Rename(temporary, path_.native()) != 0) ok = fail("cannot replace", path_.native());
  if (!ok) {
    files_->Unlink(temporary);
    return false;
  }
  // The rename itself lives in the folder; flushing it is best effort.
  const int dirFd = files_->Open(folder.empty() ? "." : folder.native(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dirFd >= 0) {
    files_->Fsync(dirFd);
    files_->Close(dirFd);
  }
  return true;
}

void FileKeyValueStore::Save() {
  if (!inMemoryReason_.empty()) {
    // Said once when it began; the game saves often.
    lastSaveFailed_ = true;
    lastSaveProblem_ = Quote(path_) + " " + inMemoryReason_;
    return;
  }
  // Nothing new since the last save that reached the disk.
  if (!changed_ && !lastSaveFailed_) return;
  if (lockFd_ < 0 && !lockUnavailable_ && !TakeLock()) {
    // Another copy started while this one had no folder to lock yet.
    lastSaveFailed_ = true;
    lastSaveProblem_ = Quote(path_) + " " + inMemoryReason_;
    return;
  }
  std::string error;
  if (!WriteAtomically(Serialise(), error)) {
    lastSaveFailed_ = true;
    lastSaveProblem_ = error;
    Debug::LogError("Prefs: save failed, values kept in memory only: " + error);
    return;
  }
  lastSaveFailed_ = false;
  lastSaveProblem_.clear();
  changed_ = false;
}

std::optional<fs::path> FileKeyValueStore::PreviousSave() const {
  struct stat info {};
  if (files_->Stat(path_.native(), info) == 0 && S_ISREG(info.st_mode)) return path_;
  return keptAside_;
}

}  // namespace engine
