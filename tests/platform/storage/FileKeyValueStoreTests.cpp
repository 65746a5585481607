#include "platform/storage/FileKeyValueStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

class FileKeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() /
              ("velloway-prefs-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(folder_);
    file_ = folder_ / "nested" / "prefs.txt";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  fs::path folder_;
  fs::path file_;
};

TEST_F(FileKeyValueStoreTest, ValuesAndOddKeysSurviveARestartBitExactly) {
  struct IntCase {
    std::string key;
    int value;
  };
  struct FloatCase {
    std::string key;
    float value;
  };
  const IntCase ints[] = {
      {"coins", 1234567},       {"lowest", INT_MIN},      {"highest", INT_MAX},
      {"negative", -42},        {"", 5},                  {"with space\tand tab", 6},
      {"line\nbreak\r", 7},     {"%41 not an A", 8},      {std::string("nul\0byte", 8), 9},
      {"\xc3\xa9t\xc3\xa9", 10}, {"\xff\x80", 11},
  };
  const FloatCase floats[] = {
      {"tenth", 0.1f},          {"tiny", 1e-30f},      {"denormal", 1e-45f},  {"big", FLT_MAX},
      {"negative", -123.456f},  {"minus zero", -0.0f}, {"third", 1.0f / 3.0f}, {"infinite", -std::numeric_limits<float>::infinity()},
  };
  {
    FileKeyValueStore store(file_);
    for (const auto& c : ints) store.SetInt("i." + c.key, c.value);
    for (const auto& c : floats) store.SetFloat("f." + c.key, c.value);
    store.Save();
    EXPECT_FALSE(store.lastSaveFailed());
  }
  EXPECT_FALSE(fs::exists(fs::path(file_).concat(".tmp")));

  LogCapture log;
  FileKeyValueStore again(file_);
  for (const auto& c : ints) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(again.GetInt("i." + c.key, -1), c.value);
  }
  for (const auto& c : floats) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(again.HasKey("f." + c.key));
    EXPECT_EQ(std::bit_cast<uint32_t>(again.GetFloat("f." + c.key)), std::bit_cast<uint32_t>(c.value));
  }
  EXPECT_FALSE(again.HasKey("coins"));
  EXPECT_EQ(again.GetInt("absent", 77), 77);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileKeyValueStoreTest, FirstStartIsQuietAndQuittingSavesChanges) {
  LogCapture log;
  {
    FileKeyValueStore store(file_);
    EXPECT_FALSE(store.HasKey("coins"));
    store.SetInt("coins", 3);
    store.SetFloat("volume", 0.25f);
  }
  EXPECT_TRUE(log.lines().empty());
  FileKeyValueStore again(file_);
  EXPECT_EQ(again.GetInt("coins"), 3);
  EXPECT_EQ(again.GetFloat("volume"), 0.25f);
}

TEST_F(FileKeyValueStoreTest, DeleteAllThenSaveLeavesAnEmptyStore) {
  {
    FileKeyValueStore store(file_);
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.Save();
    store.DeleteAll();
    store.Save();
  }
  LogCapture log;
  FileKeyValueStore again(file_);
  EXPECT_FALSE(again.HasKey("a"));
  EXPECT_FALSE(again.HasKey("b"));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileKeyValueStoreTest, DamagedFileIsKeptAsideAndNeverOverwritten) {
  struct Case {
    const char* rule;
    std::string text;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"unknown header", "some-other-app 1\ni a 1\n"},
      {"newer format version", "velloway-prefs 2\ni a 1\n"},
      {"unknown type", "velloway-prefs 1\nx a 1\n"},
      {"missing value", "velloway-prefs 1\ni a\n"},
      {"blank line", "velloway-prefs 1\n\ni a 1\n"},
      {"bad int", "velloway-prefs 1\ni a 12x\n"},
      {"int too big", "velloway-prefs 1\ni a 99999999999\n"},
      {"bad float", "velloway-prefs 1\nf a 0.1.2\n"},
      {"float too big", "velloway-prefs 1\nf a 1e99\n"},
      {"broken escape", "velloway-prefs 1\ni a%4 1\n"},
      {"raw control byte in key", "velloway-prefs 1\ni a\rb 1\n"},
      {"repeated key", "velloway-prefs 1\ni a 1\nf a 2\n"},
      {"cut short", "velloway-prefs 1\ni a 1\ni b 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    fs::remove_all(folder_);
    fs::create_directories(file_.parent_path());
    const fs::path kept1 = fs::path(file_).concat(".damaged-1");
    const fs::path kept2 = fs::path(file_).concat(".damaged-2");
    WriteFile(file_, c.text);
    {
      LogCapture log;
      FileKeyValueStore store(file_);
      EXPECT_FALSE(store.HasKey("a"));
      EXPECT_EQ(store.GetInt("a", -5), -5);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.Contains(file_.string()));
      EXPECT_TRUE(log.Contains(kept1.string()));
      store.SetInt("fresh", 1);
      store.Save();
      EXPECT_FALSE(store.lastSaveFailed());
    }
    EXPECT_EQ(ReadFile(kept1), c.text);

    // A second damaged file must not replace the first kept copy.
    WriteFile(file_, "garbage");
    {
      LogCapture log;
      FileKeyValueStore store(file_);
      EXPECT_FALSE(store.HasKey("fresh"));
      EXPECT_TRUE(log.Contains(kept2.string()));
    }
    EXPECT_EQ(ReadFile(kept1), c.text);
    EXPECT_EQ(ReadFile(kept2), "garbage");
  }
}

TEST_F(FileKeyValueStoreTest, LeftoverTemporaryFileFromAnInterruptedWriteLosesNothing) {
  {
    FileKeyValueStore store(file_);
    store.SetInt("coins", 900);
    store.SetFloat("best", 61.5f);
  }
  WriteFile(fs::path(file_).concat(".tmp"), "velloway-prefs 1\ni coins 1\ni half-writ");

  LogCapture log;
  {
    FileKeyValueStore store(file_);
    EXPECT_EQ(store.GetInt("coins"), 900);
    EXPECT_EQ(store.GetFloat("best"), 61.5f);
    store.SetInt("coins", 901);
    store.Save();
  }
  FileKeyValueStore again(file_);
  EXPECT_EQ(again.GetInt("coins"), 901);
  EXPECT_EQ(again.GetFloat("best"), 61.5f);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileKeyValueStoreTest, FailedSaveIsReportedAndKeepsValuesInMemory) {
  // A plain file where the folder should be makes every write fail, even for root.
  fs::create_directories(folder_);
  const fs::path blocker = folder_ / "nested";
  WriteFile(blocker, "not a folder");

  LogCapture log;
  FileKeyValueStore store(file_);
  store.SetInt("coins", 5);
  store.Save();
  EXPECT_TRUE(store.lastSaveFailed());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(blocker.string()));
  EXPECT_EQ(store.GetInt("coins"), 5);

  fs::remove(blocker);
  store.Save();
  EXPECT_FALSE(store.lastSaveFailed());
  EXPECT_EQ(FileKeyValueStore(file_).GetInt("coins"), 5);
}

class DefaultPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    xdg_ = Get("XDG_DATA_HOME");
    home_ = Get("HOME");
  }
  void TearDown() override {
    Restore("XDG_DATA_HOME", xdg_);
    Restore("HOME", home_);
  }

  static std::optional<std::string> Get(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name, value->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  std::optional<std::string> xdg_;
  std::optional<std::string> home_;
};

TEST_F(DefaultPathTest, HonoursXdgDataHomeThenHome) {
  ::setenv("HOME", "/home/player", 1);

  ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(FileKeyValueStore::DefaultPath(), fs::path("/data/xdg/velloway/prefs.txt"));

  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(FileKeyValueStore::DefaultPath(), fs::path("/home/player/.local/share/velloway/prefs.txt"));

  ::setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(FileKeyValueStore::DefaultPath(), fs::path("/home/player/.local/share/velloway/prefs.txt"));

  // Relative values are to be ignored under the XDG rules.
  ::setenv("XDG_DATA_HOME", "relative/dir", 1);
  EXPECT_EQ(FileKeyValueStore::DefaultPath(), fs::path("/home/player/.local/share/velloway/prefs.txt"));
}

}  // namespace
}  // namespace engine
