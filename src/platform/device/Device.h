#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/world/WorldSystem.h"

namespace engine {

class World;

// What the game asks of the phone's application context, played out on the desktop.
class Device final : public WorldSystem {
 public:
  explicit Device(World& world) : world_(world) {}
  ~Device() override;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Collects address openers that have exited, without waiting for any.
  void OnFrameStart(World&) override;

  // --- the application
  // A desktop window has no task to send behind others; the game always follows this
  // with Finish, which does the closing.
  void MoveTaskToBack();
  // Saves the prefs, then asks the app loop to close the game.
  void Finish();
  bool quitRequested() const { return quitRequested_; }

  // --- installed applications; none by default
  const std::vector<std::string>& InstalledPackages() const { return installedPackages_; }
  void SetInstalledPackages(std::vector<std::string> packages) { installedPackages_ = std::move(packages); }
  bool IsPackageInstalled(std::string_view packageName) const;

  // --- addresses
  // Accepts only well-formed "https://" addresses (a host, no user-info, a port from 1 to
  // 65535, valid %XX escapes, nothing unencoded that must be encoded) and
  // "market://details?id=<package>"; anything else is refused with a log line. An accepted address is recorded and logged,
  // and handed to the desktop's opener only with launching switched on and a display.
  bool OpenURL(std::string_view address);
  // Whether OpenURL would accept the address.
  static bool IsOpenable(std::string_view address);
  // Off by default, so tests never start anything.
  void SetLaunchExternally(bool launch) { launchExternally_ = launch; }
  bool launchExternally() const { return launchExternally_; }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  void Launch(const std::string& address);
  void ReapLaunched();

  World& world_;
  bool quitRequested_ = false;
  bool launchExternally_ = false;
  std::vector<std::string> installedPackages_;
  std::vector<std::string> openedUrls_;
  std::vector<int> launched_;  // process ids not yet collected
};

}  // namespace engine
