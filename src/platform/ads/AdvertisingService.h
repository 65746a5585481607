#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class World;

// How a shown advertisement ended. Callers must expect other values too.
enum class ShowResult { Failed, Skipped, Finished };

enum class BannerPosition { TopCenter, BottomCenter };

// A record of settings handed to the service, such as the player's consent.
struct MetaData {
  std::string category;
  std::map<std::string, std::string> values;

  MetaData() = default;
  explicit MetaData(std::string category_) : category(std::move(category_)) {}
  void Set(const std::string& key, std::string value) { values[key] = std::move(value); }
};

using ShowCallback = std::function<void(ShowResult)>;

// What a placement holds at the moment it is asked for.
class PlacementContent {
 public:
  virtual ~PlacementContent() = default;
  // Only such content can be shown.
  virtual bool isShowAdContent() const = 0;
  // The result comes through onFinished, on the main thread.
  virtual void Show(ShowCallback onFinished) = 0;
};

// The advertising platform behind the game's advertising link. Everything is called on
// the main thread. Completion callbacks reach the game only on the main thread: a service
// that learns a result elsewhere hands it to Complete, which holds it for the next frame.
// The thread that creates the service counts as the main thread.
class AdvertisingService {
 public:
  AdvertisingService() : mainThread_(std::this_thread::get_id()) {}
  virtual ~AdvertisingService() = default;
  AdvertisingService(const AdvertisingService&) = delete;
  AdvertisingService& operator=(const AdvertisingService&) = delete;

  virtual void SetMetaData(const MetaData& metaData) = 0;
  virtual void Initialize(std::string gameId, bool testMode) = 0;
  virtual bool IsReady(const std::string& placement) = 0;
  // Null when the placement has nothing.
  virtual std::shared_ptr<PlacementContent> GetPlacementContent(const std::string& placement) = 0;

  // --- banner
  virtual void SetBannerPosition(BannerPosition position) = 0;
  // Loads the default banner.
  virtual void LoadBanner() = 0;
  virtual bool isBannerLoaded() = 0;
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner(bool destroy) = 0;
  virtual bool IsBannerReady(const std::string& placement) = 0;

  // Once per frame, from the frame start, on the main thread.
  virtual void Poll(World&) {}

  // Called by the frame loop after Poll: hands over results completed on other threads.
  void DeliverHeldResults();

 protected:
  // Delivers at once on the main thread, otherwise at the next frame start. A callback
  // that throws is logged, never passed on into the frame loop.
  void Complete(ShowCallback onFinished, ShowResult result);

 private:
  static void Call(const ShowCallback& onFinished, ShowResult result);

  std::thread::id mainThread_;
  std::mutex heldMutex_;
  std::vector<std::pair<ShowCallback, ShowResult>> held_;
};

}  // namespace engine
