/*
 * Checks FileKeyValueStore against real files in a temporary folder per test, mostly by closing
 * one store and opening another on the same path. The brace scopes matter: a store's destructor
 * also saves, so what it leaves on disk is checked after its scope ends. LogCapture objects are
 * created before the stores they watch, because loading already logs. Tests of errors and races
 * hand the store a FaultyFiles, whose hook sees each file call before it happens and can fail it
 * or change the disk at that moment. The last fixture tests the default path through environment
 * variables and puts them back afterwards.
 */
#include "platform/storage/FileKeyValueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps bytes such as \r exactly as stored. A missing file and an empty one both come
// back as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole content. The parent folder must already exist, as a failed open is not
// reported here.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Files next to the save whose names start so: the temporary files of saves.
std::vector<std::string> Temporaries(const fs::path& file) {
  std::vector<std::string> found;
  // For prefs.txt the prefix is "prefs.txt.tmp", which matches both "prefs.txt.tmp" and
  // "prefs.txt.tmp-a1B2c3". The folder must exist, or the iterator below throws.
  const std::string prefix = file.filename().string() + ".tmp";
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(prefix)) found.push_back(name);
  }
  return found;
}

// The real file calls, any of which a test can fail, or act before.
class FaultyFiles final : public FileOperations {
 public:
  // Runs before every call with its name and path (for calls on a descriptor, the path it
  // was opened with): 0 lets the call through, anything else fails it with that errno.
  std::function<int(std::string_view call, const std::string& path)> before;
  // As on a file system without locks: every lock is granted.
  bool locksAlwaysGranted = false;

  // The hook runs first, so an Open that is made to fail neither creates nor truncates anything. A
  // successful one is recorded, which lets later calls on the descriptor report this path.
  int Open(const std::string& path, int flags, mode_t mode) override {
    if (Fails("Open", path)) return -1;
    return Opened(FileOperations::Open(path, flags, mode), path);
  }
  ssize_t Read(int fd, void* buffer, std::size_t size) override {
    return Fails("Read", paths_[fd]) ? -1 : FileOperations::Read(fd, buffer, size);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    return Fails("Write", paths_[fd]) ? -1 : FileOperations::Write(fd, data, size);
  }
  int Fstat(int fd, struct stat& info) override {
    return Fails("Fstat", paths_[fd]) ? -1 : FileOperations::Fstat(fd, info);
  }
  int Stat(const std::string& path, struct stat& info) override {
    return Fails("Stat", path) ? -1 : FileOperations::Stat(path, info);
  }
  int Lstat(const std::string& path, struct stat& info) override {
    return Fails("Lstat", path) ? -1 : FileOperations::Lstat(path, info);
  }
  int Fsync(int fd) override { return Fails("Fsync", paths_[fd]) ? -1 : FileOperations::Fsync(fd); }
  int Close(int fd) override {
    // The path is copied because erasing the entry destroys the string. The entry goes before the
    // real close, after which the system may give the same number to another file.
    const std::string path = paths_[fd];
    paths_.erase(fd);
    if (Fails("Close", path)) {
      // A close that is made to fail still releases the descriptor, so the test process does not
      // leak it.
      FileOperations::Close(fd);
      return -1;
    }
    return FileOperations::Close(fd);
  }
  int Flock(int fd, int operation) override {
    // The hook is asked before locksAlwaysGranted is looked at, so a test can refuse a lock even
    // when locks are otherwise granted.
    if (Fails("Flock", paths_[fd])) return -1;
    return locksAlwaysGranted ? 0 : FileOperations::Flock(fd, operation);
  }
  int MakeTemporary(std::string& pathTemplate) override {
    if (Fails("MakeTemporary", pathTemplate)) return -1;
    // The hook above saw the bare template. The real call may rewrite pathTemplate through the
    // reference, so the descriptor is recorded afterwards, under the resulting name.
    const int fd = FileOperations::MakeTemporary(pathTemplate);
    return Opened(fd, pathTemplate);
  }
  int Rename(const std::string& from, const std::string& to) override {
    // Only the source path reaches the hook, so a test that filters by path must match the file
    // being moved, not its destination.
    return Fails("Rename", from) ? -1 : FileOperations::Rename(from, to);
  }
  int Unlink(const std::string& path) override { return Fails("Unlink", path) ? -1 : FileOperations::Unlink(path); }

 private:
  // Shared gate of all the overrides. With no hook set every call goes through.
  bool Fails(std::string_view call, const std::string& path) {
    if (!before) return false;
    const int error = before(call, path);
    if (error == 0) return false;
    // Set after the hook has returned, since file work done inside the hook could overwrite errno.
    errno = error;
    return true;
  }
  // Passes the descriptor through unchanged and records only valid ones, so a real failure (-1)
  // leaves no entry.
  int Opened(int fd, const std::string& path) {
    if (fd >= 0) paths_[fd] = path;
    return fd;
  }

  // Open descriptors and the paths they were opened with; an entry lives from Opened until Close.
  std::map<int, std::string> paths_;
};

// Gives each test its own folder and a save path inside it.
class FileKeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Process id and test name together keep test programs running at the same time out of each
    // other's folders.
    folder_ = fs::temp_directory_path() /
              ("velloway-prefs-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(folder_);
    // "nested" is deliberately not created: a store has to make the folder itself when it saves,
    // and tests that place a file by hand must create it first.
    file_ = folder_ / "nested" / "prefs.txt";
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload does not throw when the folder cannot be removed.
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
  // Keys hold bytes that would break a format of lines split by spaces, or its % escapes. If "%41
  // not an A" were written unescaped, it would load as "A not an A", because 0x41 is A. The
  // explicit length 8 keeps the NUL byte, where a plain literal would end at "nul".
  const IntCase ints[] = {
      {"coins", 1234567},       {"lowest", INT_MIN},      {"highest", INT_MAX},
      {"negative", -42},        {"", 5},                  {"with space\tand tab", 6},
      {"line\nbreak\r", 7},     {"%41 not an A", 8},      {std::string("nul\0byte", 8), 9},
      {"\xc3\xa9t\xc3\xa9", 10}, {"\xff\x80", 11},
  };
  // Covers the edges of float: 1e-45f rounds to the smallest denormal, and -0.0f and infinity need
  // their own care when written as text.
  const FloatCase floats[] = {
      {"tenth", 0.1f},          {"tiny", 1e-30f},      {"denormal", 1e-45f},  {"big", FLT_MAX},
      {"negative", -123.456f},  {"minus zero", -0.0f}, {"third", 1.0f / 3.0f}, {"infinite", -std::numeric_limits<float>::infinity()},
  };
  {
    FileKeyValueStore store(file_);
    // The prefixes keep the two "negative" entries apart, as both lists use that name. They also
    // mean the empty key is stored as "i.".
    for (const auto& c : ints) store.SetInt("i." + c.key, c.value);
    for (const auto& c : floats) store.SetFloat("f." + c.key, c.value);
    store.Save();
    EXPECT_FALSE(store.lastSaveFailed());
  }
  EXPECT_TRUE(Temporaries(file_).empty());

  LogCapture log;
  FileKeyValueStore again(file_);
  for (const auto& c : ints) {
    SCOPED_TRACE(c.key);
    // The default -1 is not among the test values, so a key that got lost cannot pass by accident.
    EXPECT_EQ(again.GetInt("i." + c.key, -1), c.value);
  }
  for (const auto& c : floats) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(again.HasKey("f." + c.key));
    // Compares bits because == would accept 0.0f for -0.0f, whose bits are 0x80000000.
    EXPECT_EQ(std::bit_cast<uint32_t>(again.GetFloat("f." + c.key)), std::bit_cast<uint32_t>(c.value));
  }
  EXPECT_FALSE(again.HasKey("coins"));
  EXPECT_EQ(again.GetInt("absent", 77), 77);
  EXPECT_TRUE(log.lines().empty());
}

// Save is not called here, so the values can reach the second store only through the destructor. A
// missing file is a normal first start and must log nothing.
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

// The first Save puts both values on disk, so the second has to replace them. What it leaves must
// load quietly, unlike a file of zero bytes, which counts as damaged.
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

// Each case goes through three starts: one that salvages the damaged text, one that reads the
// repaired save, and one that meets a second damaged file.
TEST_F(FileKeyValueStoreTest, DamagedFileIsKeptAsideAndItsGoodLinesAreLoaded) {
  using Values = std::map<std::string, float>;  // ints are compared as floats here
  struct Case {
    const char* rule;
    std::string text;
    Values kept;  // what loads: the well-formed lines
    int dropped;  // lines logged as dropped
  };
  // With an unknown header, the header itself is the dropped line and "i a 1" still loads. A file
  // cut short loses "i b 2", since the 2 might have been the start of a longer number. A repeated
  // key clashes across types too: "f a 2" does not replace "i a 1". The literal after \x01 is
  // split because \x01b would be read as the single byte 0x1b.
  const Case cases[] = {
      {"empty file", "", {}, 0},
      {"unknown header", "some-other-app 1\ni a 1\n", {{"a", 1}}, 1},
      {"another format version: nothing of it is read", "velloway-prefs 2\ni a 1\n", {}, 0},
      {"Windows line ends", "velloway-prefs 1\r\ni a 1\r\nf b 0.5\r\n", {{"a", 1}, {"b", 0.5f}}, 0},
      {"trailing blank line", "velloway-prefs 1\ni a 1\n\n", {{"a", 1}}, 1},
      {"blank line", "velloway-prefs 1\n\ni a 1\n", {{"a", 1}}, 1},
      {"unknown type", "velloway-prefs 1\nx a 1\ni b 2\n", {{"b", 2}}, 1},
      {"missing value", "velloway-prefs 1\ni a\ni b 2\n", {{"b", 2}}, 1},
      {"bad int", "velloway-prefs 1\ni a 12x\ni b 2\n", {{"b", 2}}, 1},
      {"int too big", "velloway-prefs 1\ni a 99999999999\ni b 2\n", {{"b", 2}}, 1},
      {"bad float", "velloway-prefs 1\nf a 0.1.2\ni b 2\n", {{"b", 2}}, 1},
      {"float too big", "velloway-prefs 1\nf a 1e99\ni b 2\n", {{"b", 2}}, 1},
      {"broken escape", "velloway-prefs 1\ni a%4 1\ni b 2\n", {{"b", 2}}, 1},
      {"raw control byte in key", "velloway-prefs 1\ni a\x01" "b 1\ni b 2\n", {{"b", 2}}, 1},
      {"repeated key: the first stays", "velloway-prefs 1\ni a 1\nf a 2\n", {{"a", 1}}, 1},
      {"cut short: the last line may have lost its end", "velloway-prefs 1\ni a 1\ni b 2", {{"a", 1}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Emptying the folder makes the numbering of kept copies start at 1 again in every case.
    fs::remove_all(folder_);
    fs::create_directories(file_.parent_path());
    // concat appends to the name without a separator, giving "prefs.txt.damaged-1", and changes
    // its object in place, hence the temporary copy of file_.
    const fs::path kept1 = fs::path(file_).concat(".damaged-1");
    const fs::path kept2 = fs::path(file_).concat(".damaged-2");
    WriteFile(file_, c.text);
    // Checks both keys in every case, so a line that should have been dropped but was loaded shows
    // up as well as one that was lost.
    const auto expectKept = [&](const KeyValueStore& store) {
      for (const char* key : {"a", "b"}) {
        const auto it = c.kept.find(key);
        if (it == c.kept.end()) {
          EXPECT_FALSE(store.HasKey(key)) << key;
        } else if (store.HasInt(key)) {
          EXPECT_EQ(static_cast<float>(store.GetInt(key)), it->second) << key;
        } else {
          EXPECT_EQ(store.GetFloat(key, -1.0f), it->second) << key;
        }
      }
    };
    {
      LogCapture log;
      FileKeyValueStore store(file_);
      expectKept(store);
      // One line names the kept copy and one more is logged per dropped line: "i a 12x" gives 2 in
      // all. Windows line ends drop nothing and give 1, yet the file is still set aside.
      EXPECT_EQ(log.lines().size(), 1u + static_cast<std::size_t>(c.dropped));
      EXPECT_EQ(log.Count("dropped line"), static_cast<std::size_t>(c.dropped));
      EXPECT_TRUE(log.Contains(kept1.string()));
      store.SetInt("fresh", 1);
      store.Save();
      EXPECT_FALSE(store.lastSaveFailed());
    }
    // Compared after the store has saved "fresh" and quit, so the copy must be the original text,
    // not the salvaged values.
    EXPECT_EQ(ReadFile(kept1), c.text) << "kept aside whole";
    {
      LogCapture log;
      FileKeyValueStore saved(file_);
      expectKept(saved);
      EXPECT_EQ(saved.GetInt("fresh"), 1);
      EXPECT_TRUE(log.lines().empty()) << "the good lines were saved in a sound file";
    }

    // A second damaged file must not replace the first kept copy.
    WriteFile(file_, "garbage");
    {
      LogCapture log;
      FileKeyValueStore store(file_);
      // The garbage took the place of the repaired save, so its values are gone from this start;
      // the store must not fall back to an older kept copy.
      EXPECT_FALSE(store.HasKey("fresh"));
      EXPECT_TRUE(log.Contains(kept2.string()));
    }
    EXPECT_EQ(ReadFile(kept1), c.text);
    EXPECT_EQ(ReadFile(kept2), "garbage");
  }
}

// The blank last line makes the file damaged, and the first store is destroyed without any Set
// call. Salvaging must therefore count as a change to be saved: otherwise the original would be
// moved aside with nothing written in its place, and level 40 would be lost at the next start.
TEST_F(FileKeyValueStoreTest, SalvagedValuesReachTheNextStartEvenWithNothingChanged) {
  fs::create_directories(file_.parent_path());
  WriteFile(file_, "velloway-prefs 1\ni GameLevel 40\n\n");
  { FileKeyValueStore store(file_); }
  LogCapture log;
  FileKeyValueStore again(file_);
  EXPECT_EQ(again.GetInt("GameLevel"), 40);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileKeyValueStoreTest, LeftoverTemporaryFilesFromInterruptedSavesLoseNothingAndAreCleared) {
  {
    FileKeyValueStore store(file_);
    store.SetInt("coins", 900);
    store.SetFloat("best", 61.5f);
  }
  // Holds a complete line with coins 1, so a store that took values from a leftover would show 1
  // instead of 900.
  WriteFile(fs::path(file_).concat(".tmp"), "velloway-prefs 1\ni coins 1\ni half-writ");
  WriteFile(fs::path(file_).concat(".tmp-a1B2c3"), "velloway-prefs 1\ni coi");

  LogCapture log;
  {
    FileKeyValueStore store(file_);
    EXPECT_EQ(store.GetInt("coins"), 900);
    EXPECT_EQ(store.GetFloat("best"), 61.5f);
    // Checked before any Save, so it is opening the store that clears the leftovers.
    EXPECT_TRUE(Temporaries(file_).empty());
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
  // This is the parent folder of file_, so the store can neither create that folder nor put a file
  // in it.
  const fs::path blocker = folder_ / "nested";
  WriteFile(blocker, "not a folder");

  LogCapture log;
  FileKeyValueStore store(file_);
  store.SetInt("coins", 5);
  store.Save();
  EXPECT_TRUE(store.lastSaveFailed());
  // Counts construction and the failed save together: the player is told once.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains(blocker.string()));
  EXPECT_NE(store.lastSaveProblem().find(blocker.string()), std::string::npos);
  EXPECT_EQ(store.PreviousSave(), std::nullopt) << "there was no earlier save";
  EXPECT_EQ(store.GetInt("coins"), 5);

  fs::remove(blocker);
  // No value was set since the failure, so this works only if a failed save leaves the values
  // marked as unsaved.
  store.Save();
  EXPECT_FALSE(store.lastSaveFailed());
  EXPECT_EQ(store.lastSaveProblem(), "");
  EXPECT_EQ(store.PreviousSave(), file_);
  // The first store is still alive here; another one on the same path can still read the save.
  EXPECT_EQ(FileKeyValueStore(file_).GetInt("coins"), 5);
}

TEST_F(FileKeyValueStoreTest, AReadErrorKeepsTheFileWhereItIsAndTheNextStartReadsIt) {
  struct Case {
    const char* rule;
    const char* call;
    int error;
  };
  // Errors that may pass or be put right say nothing about the file's content, so none of them may
  // lead to the file being treated as damaged or as missing.
  const Case cases[] = {
      {"a file the player cannot read", "Open", EACCES},
      {"a disk error on open", "Open", EIO},
      {"too many open files", "Open", EMFILE},
      {"out of memory", "Open", ENOMEM},
      {"an interrupted open", "Open", EINTR},
      {"a folder the player cannot search", "Stat", EACCES},
      {"a disk error while reading", "Read", EIO},
      {"a failed fstat", "Fstat", EIO},
  };
  const std::string good = "velloway-prefs 1\ni GameLevel 40\nf MusicVolume 0.25\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    fs::remove_all(folder_);
    fs::create_directories(file_.parent_path());
    WriteFile(file_, good);
    {
      auto files = std::make_shared<FaultyFiles>();
      bool failedOnce = false;
      // Fails just the first matching call on the save itself. Everything works again afterwards,
      // so the saves refused below show that the store keeps to memory by its own decision, not
      // because the error is still there.
      files->before = [&](std::string_view call, const std::string& path) {
        if (failedOnce || call != c.call || path != file_.string()) return 0;
        failedOnce = true;
        return c.error;
      };
      LogCapture log;
      FileKeyValueStore store(file_, files);
      // Proves that the store really makes this call on this path; without it a case could test
      // nothing.
      EXPECT_TRUE(failedOnce);
      EXPECT_FALSE(store.HasKey("GameLevel")) << "this run starts from the defaults";
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.Contains(file_.string()));
      EXPECT_TRUE(log.Contains(std::strerror(c.error)));
      // rfind with position 0 can match only at the start, so this checks how the reason begins.
      EXPECT_EQ(store.inMemoryReason().rfind("could not be read", 0), 0u) << store.inMemoryReason();

      store.SetInt("GameLevel", 0);
      store.Save();
      store.Save();
      EXPECT_TRUE(store.lastSaveFailed());
      // The file could not be read but is known to be there, so it is still named as the earlier
      // save.
      EXPECT_EQ(store.PreviousSave(), file_);
      EXPECT_EQ(log.lines().size(), 1u) << "said once";
    }
    // Runs after the destructor, which must not write the level 0 of this run over the stored 40.
    EXPECT_EQ(ReadFile(file_), good) << "never saved over";
    EXPECT_FALSE(fs::exists(fs::path(file_).concat(".damaged-1")));

    LogCapture log;
    FileKeyValueStore next(file_);
    EXPECT_EQ(next.GetInt("GameLevel"), 40);
    EXPECT_EQ(next.GetFloat("MusicVolume"), 0.25f);
    EXPECT_TRUE(log.lines().empty());
  }

  // A read that is merely interrupted is tried again.
  fs::remove_all(folder_);
  fs::create_directories(file_.parent_path());
  WriteFile(file_, good);
  auto files = std::make_shared<FaultyFiles>();
  int interruptions = 0;
  files->before = [&](std::string_view call, const std::string&) {
    // The counter moves only on Read calls, as && stops earlier for others. The first Read gets
    // EINTR and the second goes through. An interrupted Open, in the cases above, is not retried.
    return call == "Read" && interruptions++ == 0 ? EINTR : 0;
  };
  LogCapture log;
  FileKeyValueStore store(file_, files);
  EXPECT_EQ(store.GetInt("GameLevel"), 40);
  EXPECT_TRUE(log.lines().empty());
}

// Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end, so a store
// that just opened and read the path would hang this test instead of failing it.
TEST_F(FileKeyValueStoreTest, APathThatIsNoRegularFileOrFarTooBigIsKeptAndNeverWaitedOn) {
  struct Case {
    const char* rule;
    std::function<void(const fs::path&)> make;
    const char* said;
  };
  const Case cases[] = {
      {"a FIFO, which would block an open for good", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "a FIFO"},
      {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "a device"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder"},
      {"50 MB", [](const fs::path& p) {
         // The file begins with a valid header and is then extended with zero bytes, leaving its
         // size as the reason to refuse it before any line is judged.
         WriteFile(p, "velloway-prefs 1\n");
         fs::resize_file(p, 50'000'000);
       },
       "50000000 bytes"},
      {"one byte above the limit", [](const fs::path& p) {
         WriteFile(p, "velloway-prefs 1\n");
         fs::resize_file(p, FileKeyValueStore::kMaxFileBytes + 1);
       },
       "bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    fs::remove_all(folder_);
    fs::create_directories(file_.parent_path());
    c.make(file_);
    // symlink_status looks at the link itself, so a link that was replaced by a file would be
    // noticed. The size is taken only for regular files, as file_size fails on the other kinds.
    const auto kind = fs::symlink_status(file_).type();
    const auto size = fs::is_regular_file(file_) ? fs::file_size(file_) : 0;
    {
      LogCapture log;
      FileKeyValueStore store(file_);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.Contains(c.said)) << log.lines()[0];
      store.SetInt("coins", 3);
      store.Save();
      EXPECT_TRUE(store.lastSaveFailed());
    }
    EXPECT_EQ(fs::symlink_status(file_).type(), kind) << "left as it was";
    if (kind == fs::file_type::regular) {
      EXPECT_EQ(fs::file_size(file_), size);
    }
    EXPECT_FALSE(fs::exists(fs::path(file_).concat(".damaged-1")));
  }

  // A link to a sound save is read like the save itself.
  fs::remove_all(folder_);
  fs::create_directories(file_.parent_path());
  const fs::path target = folder_ / "elsewhere.txt";
  WriteFile(target, "velloway-prefs 1\ni coins 8\n");
  fs::create_symlink(target, file_);
  LogCapture log;
  EXPECT_EQ(FileKeyValueStore(file_).GetInt("coins"), 8);
  EXPECT_TRUE(log.lines().empty());
}

// The first store stays alive throughout and keeps the save locked, which makes the second one the
// extra copy.
TEST_F(FileKeyValueStoreTest, ASecondCopyReadsTheSaveButPlaysInMemory) {
  FileKeyValueStore first(file_);
  first.SetInt("coins", 1);
  first.Save();
  {
    LogCapture log;
    FileKeyValueStore second(file_);
    EXPECT_EQ(second.GetInt("coins"), 1);
    EXPECT_EQ(log.Count("another copy"), 1u);
    second.SetInt("coins", 99);
    second.Save();
    second.Save();
    EXPECT_TRUE(second.lastSaveFailed());
    EXPECT_NE(second.lastSaveProblem().find("another copy"), std::string::npos);
    EXPECT_EQ(second.PreviousSave(), file_);
    EXPECT_EQ(log.lines().size(), 1u) << "said once";

    first.SetInt("coins", 2);
    // The second copy must not get in the way of the first, which can still save while both are
    // open.
    first.Save();
    EXPECT_FALSE(first.lastSaveFailed());
  }
  // The second store has been destroyed by now with 99 in memory, so finding 2 shows that its
  // destructor wrote nothing.
  EXPECT_EQ(FileKeyValueStore(file_).GetInt("coins"), 2) << "the second copy's quit saved nothing";
}

// Leaving the inner block destroys the first store, which must write its value and also release
// the lock.
TEST_F(FileKeyValueStoreTest, TheNextStartTakesTheSaveOverOnceTheFirstCopyHasQuit) {
  { FileKeyValueStore first(file_); first.SetInt("coins", 1); }
  FileKeyValueStore next(file_);
  next.SetInt("coins", 2);
  next.Save();
  EXPECT_FALSE(next.lastSaveFailed());
}

TEST_F(FileKeyValueStoreTest, SavesOfTwoCopiesWithoutLocksNeverLeaveAShortFile) {
  // Where locks do not work, the other copy's whole save may run between any two file
  // calls of a save: every file left behind must still be a whole save.
  const auto whole = [&](const char* when) {
    // Read as a copy that finds the lock taken, so it touches nothing.
    auto files = std::make_shared<FaultyFiles>();
    // Refusing the lock makes the reader keep to memory, so looking at the file between two steps
    // of a save does not disturb that save.
    files->before = [](std::string_view call, const std::string&) { return call == "Flock" ? EWOULDBLOCK : 0; };
    LogCapture log;
    FileKeyValueStore reader(file_, files);
    EXPECT_EQ(log.lines().size(), 1u) << when << ": only that another copy is using it";
    const int who = reader.GetInt("who", -1);
    EXPECT_TRUE(who == 1 || who == 2) << when;
    // The two values must come from the same save: who 1 goes with 1000 and who 2 with 2222222.
    // Any mix of them is a torn file.
    EXPECT_EQ(reader.GetInt("coins", -1), who == 1 ? 1000 : 2222222) << when;
  };
  int calls = 0;
  // Tries each file call of a.Save in turn as the moment of b's save. If a save makes 8 calls,
  // points 0 to 7 each run b inside it; at point 8 the hook never fires, ran stays false, and the
  // loop ends with calls at 8.
  for (int point = 0;; ++point) {
    SCOPED_TRACE("the other save runs before call " + std::to_string(point));
    fs::remove_all(folder_);
    auto filesA = std::make_shared<FaultyFiles>();
    auto filesB = std::make_shared<FaultyFiles>();
    filesA->locksAlwaysGranted = filesB->locksAlwaysGranted = true;
    FileKeyValueStore a(file_, filesA);
    FileKeyValueStore b(file_, filesB);
    a.SetInt("who", 1);
    a.SetInt("coins", 1000);
    b.SetInt("who", 2);
    // Saves of different lengths, so that one written over the other would show.
    b.SetInt("coins", 2222222);

    int call = 0;
    bool ran = false;
    // Set only after both stores are built, so calls made while loading are not counted.
    filesA->before = [&](std::string_view, const std::string&) {
      if (call++ == point) {
        ran = true;
        b.Save();
        EXPECT_FALSE(b.lastSaveFailed());
        whole("after the other save");
      }
      return 0;
    };
    a.Save();
    // The hook refers to call and ran, which are destroyed before a because they were declared
    // after it. Clearing it keeps file calls in a's destructor from touching dead variables.
    filesA->before = nullptr;
    EXPECT_FALSE(a.lastSaveFailed()) << a.lastSaveProblem();
    if (!ran) {
      calls = call;
      break;
    }
    whole("after both saves");
    EXPECT_TRUE(Temporaries(file_).empty());
  }
  // Guards against a loop that ends at once because the hook was not reached.
  EXPECT_GE(calls, 5) << "a save makes at least these file calls";
}

// The unfinished last line makes the text read here damaged, which would normally have the file
// moved aside. By then the path holds another copy's sound save, and moving that away would lose
// it.
TEST_F(FileKeyValueStoreTest, AFileReplacedAfterItWasReadIsNotSetAside) {
  fs::create_directories(file_.parent_path());
  WriteFile(file_, "velloway-prefs 1\ni coins 1\ni torn");
  const std::string newer = "velloway-prefs 1\ni coins 7\n";
  auto files = std::make_shared<FaultyFiles>();
  bool replaced = false;
  files->before = [&](std::string_view call, const std::string& path) {
    // Another copy that takes no lock saves right after this one has read the file.
    if (call == "Close" && path == file_.string() && !replaced) {
      replaced = true;
      // ".other" does not start with ".tmp", so this file is not taken for a leftover of a save.
      const fs::path temporary = fs::path(file_).concat(".other");
      WriteFile(temporary, newer);
      fs::rename(temporary, file_);
    }
    return 0;
  };
  {
    LogCapture log;
    FileKeyValueStore store(file_, files);
    EXPECT_TRUE(replaced);
    EXPECT_EQ(store.GetInt("coins"), 1) << "what was read";
    EXPECT_TRUE(log.Contains("changed while it was read"));
    store.SetInt("coins", 2);
    store.Save();
    EXPECT_TRUE(store.lastSaveFailed());
  }
  // Neither the explicit Save nor the destructor may write over the newer file.
  EXPECT_EQ(ReadFile(file_), newer);
  EXPECT_FALSE(fs::exists(fs::path(file_).concat(".damaged-1")));
}

// Environment variables belong to the whole process, so the values found at the start are put back
// for the tests that run later.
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

  // Returns a copy, since a later setenv may invalidate the pointer from getenv. An unset variable
  // gives nullopt and an empty one an empty string, so Restore can bring back either state.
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
  // An empty XDG_DATA_HOME counts as unset, so the path falls back to HOME.
  EXPECT_EQ(FileKeyValueStore::DefaultPath(), fs::path("/home/player/.local/share/velloway/prefs.txt"));

  // Relative values are to be ignored under the XDG rules.
  ::setenv("XDG_DATA_HOME", "relative/dir", 1);
  EXPECT_EQ(FileKeyValueStore::DefaultPath(), fs::path("/home/player/.local/share/velloway/prefs.txt"));
}

}  // namespace
}  // namespace engine
