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

bool IsHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A name of dot-separated labels of letters, digits and inner hyphens (an IPv4 address
// is one too).
bool IsHostName(std::string_view s) {
  if (s.empty() || s.size() > 253) return false;
  while (true) {
    const std::size_t dot = s.find('.');
    const std::string_view label = s.substr(0, dot);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    if (!std::all_of(label.begin(), label.end(), [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-'; })) {
      return false;
    }
    if (dot == std::string_view::npos) return true;
    s.remove_prefix(dot + 1);
  }
}

// An IPv6 address in brackets: hex digits, colons and the dots of a trailing IPv4 part.
bool IsBracketedHost(std::string_view s) {
  if (s.size() < 4 || s.front() != '[' || s.back() != ']') return false;
  const std::string_view inside = s.substr(1, s.size() - 2);
  return inside.find(':') != std::string_view::npos &&
         std::all_of(inside.begin(), inside.end(), [](char c) { return IsHexDigit(c) || c == ':' || c == '.'; });
}

// 1 to 65535, written without leading zeros.
bool IsPort(std::string_view s) {
  if (s.empty() || s.size() > 5 || s.front() == '0' || !std::all_of(s.begin(), s.end(), IsAsciiDigit)) return false;
  int value = 0;
  for (char c : s) value = value * 10 + (c - '0');
  return value <= 65535;
}

// Host and optional port; user-info is refused, since "https://bank.example@evil.example/"
// reads as one host and opens another.
bool IsAuthority(std::string_view s) {
  if (s.find('@') != std::string_view::npos) return false;
  std::string_view host = s;
  if (s.starts_with('[')) {
    const std::size_t close = s.find(']');
    if (close == std::string_view::npos) return false;
    host = s.substr(0, close + 1);
    const std::string_view rest = s.substr(close + 1);
    if (!rest.empty() && (rest.front() != ':' || !IsPort(rest.substr(1)))) return false;
    return IsBracketedHost(host);
  }
  if (const std::size_t colon = s.find(':'); colon != std::string_view::npos) {
    host = s.substr(0, colon);
    if (!IsPort(s.substr(colon + 1))) return false;
  }
  return IsHostName(host);
}

// Path, query and fragment: only the characters an address may hold unencoded, '%' only
// as the start of a %XX escape, and at most one '#'.
bool IsPathQueryAndFragment(std::string_view s) {
  static constexpr std::string_view kAllowed = "-._~!$&'()*+,;=:@/?";
  bool inFragment = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '%') {
      if (i + 2 >= s.size()) return false;
      if (!IsHexDigit(s[i + 1]) || !IsHexDigit(s[i + 2])) return false;
      i += 2;
    } else if (c == '#') {
      if (inFragment) return false;
      inFragment = true;
    } else if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && kAllowed.find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool IsHttpsAddress(std::string_view afterScheme) {
  const std::size_t end = afterScheme.find_first_of("/?#");
  const std::string_view authority = afterScheme.substr(0, end);
  const std::string_view rest = end == std::string_view::npos ? std::string_view() : afterScheme.substr(end);
  return IsAuthority(authority) && IsPathQueryAndFragment(rest);
}

bool IsOpenableAddress(std::string_view address) {
  if (!AllVisibleAscii(address)) return false;
  if (address.starts_with(kHttps)) return IsHttpsAddress(address.substr(kHttps.size()));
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

bool Device::IsOpenable(std::string_view address) { return IsOpenableAddress(address); }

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
