#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/world/World.h"

namespace engine {
namespace {

// An address passes in just two forms. One is lower-case https with a host, an optional port from
// 1 to 65535 without leading zeros, and properly escaped text after it. The other is a store
// details address whose id is the last thing in it and has at least two dotted parts, each
// starting with a letter. So port 65535 is accepted but 65536 and 0443 are not, and %C3 is a valid
// escape but %4 is not.
TEST(Device, OpenURLAcceptsOnlyWebAndWellFormedStoreAddresses) {
  struct Case {
    const char* rule;
    // A std::string rather than a char pointer, because one case contains a NUL. That case passes
    // its length of 27 explicitly: 25 characters up to the slash, the NUL, and the x after it.
    // Without the length the text would end at the NUL and be a valid address.
    std::string address;
    bool accepted;
  } const cases[] = {
      {"https with a host", "https://tellmark.example/privacy", true},
      {"https with a query and a port", "https://tellmark.example:8443/p?lang=en#top", true},
      {"https host only", "https://tellmark.example", true},
      {"plain http", "http://tellmark.example/privacy", false},
      {"scheme in capitals", "HTTPS://tellmark.example/", false},
      {"javascript", "javascript:alert(1)", false},
      {"a file", "file:///etc/passwd", false},
      {"empty", "", false},
      {"empty host", "https:///privacy", false},
      {"only user info, no host", "https://user@/privacy", false},
      {"only a port, no host", "https://:443/", false},
      {"a space", "https://tellmark.example/privacy policy", false},
      {"a leading space", " https://tellmark.example/", false},
      {"a tab", "https://tellmark.example/\tx", false},
      {"a line break", "https://tellmark.example/\nx", false},
      {"a NUL", std::string("https://tellmark.example/\0x", 27), false},
      {"DEL", "https://tellmark.example/\x7f", false},
      {"non-ASCII", "https://tellmark.example/\xc2\x85", false},
      {"store page", "market://details?id=com.Tellmark.Dustmoor", true},
      {"store page, underscores and digits", "market://details?id=com.tell_mark2.game_1", true},
      {"store page with extra parameters", "market://details?id=com.Tellmark.Dustmoor&referrer=x", false},
      {"store page with a fragment", "market://details?id=com.Tellmark.Dustmoor#x", false},
      {"store page, one-part package", "market://details?id=Dustmoor", false},
      {"store page, empty package", "market://details?id=", false},
      {"store page, empty part", "market://details?id=com..Dustmoor", false},
      {"store page, trailing dot", "market://details?id=com.Tellmark.", false},
      {"store page, part starting with a digit", "market://details?id=com.9lives", false},
      {"store page, part starting with an underscore", "market://details?id=com._x", false},
      {"store search", "market://search?q=com.Tellmark.Dustmoor", false},
      // Hosts and ports.
      {"an IPv4 host", "https://192.0.2.7/p", true},
      {"an IPv6 host with a port", "https://[2001:db8::1]:8443/p", true},
      {"an empty IPv6 host", "https://[]/p", false},
      {"an unclosed IPv6 host", "https://[2001:db8::1/p", false},
      {"a bracketed name", "https://[tellmark.example]/p", false},
      {"user-info before the host", "https://user@tellmark.example/", false},
      {"user and password", "https://user:pw@tellmark.example/", false},
      {"a host that is really user-info", "https://tellmark.example@evil.example/", false},
      {"port 1", "https://tellmark.example:1/", true},
      {"port 65535", "https://tellmark.example:65535/", true},
      {"port 0", "https://tellmark.example:0/", false},
      {"port 65536", "https://tellmark.example:65536/", false},
      {"a port of six digits", "https://tellmark.example:100000/", false},
      {"a port with a leading zero", "https://tellmark.example:0443/", false},
      {"an empty port", "https://tellmark.example:/", false},
      {"a port that is no number", "https://tellmark.example:https/", false},
      {"a negative port", "https://tellmark.example:-1/", false},
      {"two colons", "https://tellmark.example:443:444/", false},
      {"an underscore in the host", "https://tell_mark.example/", false},
      {"a label starting with a hyphen", "https://-tellmark.example/", false},
      {"an empty label", "https://tellmark..example/", false},
      {"a percent in the host", "https://tell%6Dark.example/", false},
      // Escapes.
      {"valid escapes", "https://tellmark.example/caf%C3%A9?q=a%20b#x%2f", true},
      {"a lone percent", "https://tellmark.example/100%", false},
      {"a percent and one digit", "https://tellmark.example/%4", false},
      {"a percent and no hex", "https://tellmark.example/%GG", false},
      {"a percent and a sign", "https://tellmark.example/%+1", false},
      // Characters that must be encoded.
      {"a double quote", "https://tellmark.example/\"x", false},
      {"less than", "https://tellmark.example/<x", false},
      {"greater than", "https://tellmark.example/x>", false},
      {"a backslash", "https://tellmark.example\\evil.example/", false},
      {"a caret", "https://tellmark.example/^", false},
      {"an opening brace", "https://tellmark.example/{", false},
      {"a bar", "https://tellmark.example/a|b", false},
      {"a closing brace", "https://tellmark.example/}", false},
      {"a backtick", "https://tellmark.example/`id`", false},
      {"a bracket in the path", "https://tellmark.example/[0]", false},
      {"a second hash", "https://tellmark.example/#a#b", false},
      {"what may stand unencoded", "https://tellmark.example/a-b._~!$&'()*+,;=:@/p?x=/?#f/?", true},
  };
  // A new world and log for each address keep openedUrls() and the count of refusals from carrying
  // over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    LogCapture log;
    World world;
    Device& device = world.GetSystem<Device>();
    EXPECT_EQ(device.OpenURL(c.address), c.accepted);
    // An accepted address is recorded exactly as given, with no normalising, and a refused one
    // leaves no entry.
    EXPECT_EQ(device.openedUrls(), c.accepted ? std::vector<std::string>{c.address} : std::vector<std::string>{});
    // A refusal is logged exactly once, and acceptance must not log one.
    EXPECT_EQ(log.Count("refused"), c.accepted ? 0u : 1u);
  }
}

// The address contains a line break. Written to the log as it stands, it would make its second
// half look like an entry of its own.
TEST(Device, ARefusedAddressIsLoggedOnOneLine) {
  LogCapture log;
  World world;
  world.GetSystem<Device>().OpenURL("https://x.example/\nfake line");
  // ASSERT rather than EXPECT, since the next line indexes the first entry and must not run on an
  // empty list.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);
}

// Counts saves in an int that belongs to the test. The world takes ownership of the store, so the
// test reads the result from its own variable instead of reaching into the store.
class CountingStore : public KeyValueStore {
 public:
  explicit CountingStore(int& saves) : saves_(saves) {}
  void Save() override { ++saves_; }

 private:
  int& saves_;
};

// Going to the background and finishing are kept apart: MoveTaskToBack() neither saves nor asks to
// quit, while Finish() does both and saves exactly once. Quitting is a flag to be read, so the
// test process itself carries on.
TEST(Device, FinishSavesThePrefsAndAsksToQuit) {
  LogCapture log;
  World world;
  int saves = 0;
  world.SetPrefs(std::make_unique<CountingStore>(saves));
  Device& device = world.GetSystem<Device>();

  device.MoveTaskToBack();
  EXPECT_FALSE(device.quitRequested());
  EXPECT_EQ(saves, 0);
  device.Finish();
  EXPECT_TRUE(device.quitRequested());
  EXPECT_EQ(saves, 1);
}

// The list is empty until it is set. A lookup then needs the full name in the same case: the
// prefix com.Tellmark, the lower-case spelling and the empty string all miss, although each
// resembles an entry or is part of one.
TEST(Device, InstalledPackagesMatchWholeNamesOnly) {
  World world;
  Device& device = world.GetSystem<Device>();
  EXPECT_TRUE(device.InstalledPackages().empty());
  EXPECT_FALSE(device.IsPackageInstalled("com.Tellmark.Dustmoor"));

  device.SetInstalledPackages({"com.example.mail", "com.Tellmark.Dustmoor"});
  EXPECT_TRUE(device.IsPackageInstalled("com.Tellmark.Dustmoor"));
  EXPECT_FALSE(device.IsPackageInstalled("com.Tellmark"));
  EXPECT_FALSE(device.IsPackageInstalled("com.tellmark.dustmoor"));
  EXPECT_FALSE(device.IsPackageInstalled(""));
}

}  // namespace
}  // namespace engine
