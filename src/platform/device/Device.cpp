#include "platform/device/Device.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/world/World.h"

extern char** environ;

namespace engine {

namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kMarket = "market://details?id=";

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Non-ASCII is refused along with spaces and controls: Unicode spaces and controls hide
// there, and a well-formed address is percent-encoded anyway.
bool AllVisibleAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F;
  });
}

bool IsIdentifier(std::string_view s) {
  if (s.empty() || !IsAsciiLetter(s.front())) return false;
  return std::all_of(s.begin() + 1, s.end(), [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; });
}

// Dot-separated identifiers, at least two.
bool IsPackageName(std::string_view s) {
  int parts = 0;
  while (true) {
    const std::size_t dot = s.find('.');
    if (!IsIdentifier(s.substr(0, dot))) return false;
    ++parts;
    if (dot == std::string_view::npos) return parts >= 2;
    s.remove_prefix(dot + 1);
  }
}

bool HasHost(std::string_view afterScheme) {
  std::string_view authority = afterScheme.substr(0, afterScheme.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(1, close - 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  return !host.empty();
}

bool IsOpenableAddress(std::string_view address) {
  if (!AllVisibleAscii(address)) return false;
  if (address.starts_with(kHttps)) return HasHost(address.substr(kHttps.size()));
  if (address.starts_with(kMarket)) return IsPackageName(address.substr(kMarket.size()));
  return false;
}

// A refused address may carry line breaks or terminal escapes; the log gets them escaped.
std::string Printable(std::string_view s) {
  std::string out;
  for (char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F && c != '\\') {
      out += c;
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(u));
      out += buffer;
    }
  }
  return out;
}

bool DisplayPresent() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

Device::~Device() { ReapLaunched(); }

void Device::OnFrameStart(World&) {
  if (!launched_.empty()) ReapLaunched();
}

void Device::MoveTaskToBack() { Debug::Log("Device: move task to back (nothing to do on the desktop)"); }

void Device::Finish() {
  world_.prefs().Save();
  quitRequested_ = true;
  Debug::Log("Device: finish; prefs saved, quit requested");
}

bool Device::IsPackageInstalled(std::string_view packageName) const {
  return std::find(installedPackages_.begin(), installedPackages_.end(), packageName) != installedPackages_.end();
}

bool Device::OpenURL(std::string_view address) {
  if (!IsOpenableAddress(address)) {
    Debug::LogWarning("Device: refused to open address \"" + Printable(address) + "\"");
    return false;
  }
  openedUrls_.emplace_back(address);
  Debug::Log("Device: open " + openedUrls_.back());
  if (launchExternally_ && DisplayPresent()) Launch(openedUrls_.back());
  return true;
}

void Device::Launch(const std::string& address) {
  // One argument vector, no shell: nothing in the address is ever interpreted.
  std::string program = "xdg-open";
  std::string argument = address;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Debug::LogWarning(std::string("Device: could not start xdg-open: ") + std::strerror(rc));
    return;
  }
  launched_.push_back(static_cast<int>(pid));
}

void Device::ReapLaunched() {
  std::erase_if(launched_, [](int pid) {
    int status = 0;
    const pid_t done = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    return done != 0;  // exited, or no longer ours to wait for
  });
}

}  // namespace engine
