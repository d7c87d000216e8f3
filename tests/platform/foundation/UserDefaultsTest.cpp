#include "platform/foundation/UserDefaults.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Files.h"
#include "platform/values/JsonText.h"

#include "tests/platform/foundation/TempFolder.h"
#include "tests/platform/foundation/TestFiles.h"

namespace platform {
namespace {

class UserDefaultsTest : public testing::DataFolderTest {
 protected:
  std::filesystem::path file() const { return folder.path() / "UserDefaults.json"; }
  // synchronize() off the main queue: waits for the file.
  static bool flushed(UserDefaults& defaults) {
    bool done = false;
    std::thread([&] { done = defaults.synchronize(); }).join();
    return done;
  }
  // The file as written so far, bypassing the defaults.
  Json onDisk() const { return Json::parse(testing::readRaw(file())); }
  // The file as a reader of it finds it (null when there is none), or the
  // value of `key` in it.
  Json readBack() const {
    auto text = readWholeFile(file());
    return text.has_value() ? Json::parse(*text) : Json();
  }
  Json readBack(const std::string& key) const {
    const Json file = readBack();
    return file.is_object() && file.contains(key) ? file[key] : Json();
  }
};

TEST_F(UserDefaultsTest, TypedValuesRoundTripAcrossInstances) {
  {
    UserDefaults defaults(file());
    defaults.setString("中文 text", "VL_username");
    defaults.setInteger(-42, "count");
    defaults.setDouble(2.5, "ratio");
    defaults.setBool(true, "kZRJHServiceShow");
    defaults.setObject(Json::array({"a", "b"}), "kPopViewMenu");
    defaults.setObject(Json{{"z", 1}, {"a", 2}}, "menu");
  }
  UserDefaults reopened(file());
  EXPECT_EQ(reopened.stringForKey("VL_username"), "中文 text");
  EXPECT_EQ(reopened.integerForKey("count"), -42);
  EXPECT_EQ(reopened.doubleForKey("ratio"), 2.5);
  EXPECT_TRUE(reopened.boolForKey("kZRJHServiceShow"));
  EXPECT_EQ(reopened.stringArrayForKey("kPopViewMenu"), (std::vector<std::string>{"a", "b"}));
  // Key order inside a stored dictionary survives the file.
  EXPECT_EQ(reopened.dictionaryForKey("menu")->dump(), R"({"z":1,"a":2})");
  EXPECT_TRUE(reopened.objectForKey("absent").is_null());
}

TEST_F(UserDefaultsTest, GettersCoerceLikeThePlatform) {
  UserDefaults defaults(file());
  defaults.setObject(Json(5), "number");
  defaults.setObject(Json(2.0), "real");
  defaults.setObject(Json("12abc"), "leading digits");
  defaults.setObject(Json("yes"), "yes text");
  defaults.setObject(Json("0"), "zero text");
  defaults.setObject(Json::array({1}), "list");
  defaults.setBool(true, "flag");

  struct Case {
    const char* key;
    std::optional<std::string> text;
    std::int64_t integer;
    bool boolean;
  };
  const Case cases[] = {
      {"number", "5", 5, true},
      {"real", "2", 2, true},
      {"leading digits", "12abc", 12, true},
      {"yes text", "yes", 0, true},
      {"zero text", "0", 0, false},
      {"list", std::nullopt, 0, false},
      {"flag", "1", 1, true},
      {"absent", std::nullopt, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(defaults.stringForKey(c.key), c.text);
    EXPECT_EQ(defaults.integerForKey(c.key), c.integer);
    EXPECT_EQ(defaults.boolForKey(c.key), c.boolean);
  }
  EXPECT_FALSE(defaults.arrayForKey("number").has_value());
  EXPECT_FALSE(defaults.dictionaryForKey("list").has_value());
  EXPECT_FALSE(defaults.stringArrayForKey("list").has_value());
}

TEST_F(UserDefaultsTest, RemovingAndSettingNullDeleteTheKeyOnDisk) {
  {
    UserDefaults defaults(file());
    defaults.setString("a", "one");
    defaults.setString("b", "two");
    defaults.removeObjectForKey("one");
    defaults.setObject(Json(), "two");
  }
  EXPECT_EQ(UserDefaults(file()).dictionaryRepresentation(), Json::object());
}

// The main queue never waits for the disk: every setter, removal and
// synchronize there changes memory at once and leaves the file to the
// defaults' queue.
TEST_F(UserDefaultsTest, NoChangeMadeOnTheMainQueueWritesTheFileThere) {
  ASSERT_TRUE(isMainThread());
  UserDefaults defaults(file());
  const struct {
    const char* name;
    std::function<void(UserDefaults&)> change;
    Json expected;  // of "key"
  } cases[] = {
      {"setString", [](UserDefaults& d) { d.setString("player-1", "key"); }, Json("player-1")},
      {"setObject", [](UserDefaults& d) { d.setObject(Json::array({"212"}), "key"); },
       Json::array({"212"})},
      {"setInteger", [](UserDefaults& d) { d.setInteger(7, "key"); }, Json(7)},
      {"setBool", [](UserDefaults& d) { d.setBool(true, "key"); }, Json(true)},
      {"removeObjectForKey", [](UserDefaults& d) { d.removeObjectForKey("key"); }, Json()},
      {"setString and synchronize",
       [](UserDefaults& d) {
         d.setString("x", "key");
         EXPECT_TRUE(d.synchronize());
       },
       Json("x")},
      {"stageObject and synchronize",
       [](UserDefaults& d) {
         d.stageObject(Json("staged"), "key");
         EXPECT_TRUE(d.synchronize());
       },
       Json("staged")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = mainQueueFileWrites();
    c.change(defaults);
    EXPECT_EQ(defaults.objectForKey("key"), c.expected) << "readers see it at once";
    EXPECT_EQ(mainQueueFileWrites(), before) << "the file was written on the main queue";
    EXPECT_TRUE(flushed(defaults));
    EXPECT_EQ(onDisk().contains("key") ? onDisk()["key"] : Json(), c.expected);
  }
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"UserDefaults.json"});
  EXPECT_EQ(testing::modeOf(file()), 0600u);
}

// Writes go behind in order: the file only ever moves to newer values, the
// last replacement holds the last change, and a burst shares its writes.
TEST_F(UserDefaultsTest, WritesBehindKeepTheOrderOfTheChanges) {
  UserDefaults defaults(file());
  std::vector<Json> seen;
  for (int i = 1; i <= 200; ++i) {
    defaults.setInteger(i, "count");
    if (i % 50 == 0) seen.push_back(readBack("count"));
  }
  defaults.setString("a", "gone");
  defaults.removeObjectForKey("gone");
  defaults.setString("last", "word");
  // Each read of the file finds every change made before it.
  EXPECT_EQ(seen, (std::vector<Json>{50, 100, 150, 200}));
  EXPECT_EQ(readBack(), Json::parse(R"({"count":200,"word":"last"})"));
}

// What is still behind is written when the defaults end (exit) and before
// the next read of the file, by readWholeFile or by other defaults over it.
TEST_F(UserDefaultsTest, WritesBehindAreFlushedAtTheEndAndAtTheNextReadOfTheFile) {
  {
    UserDefaults defaults(file());
    defaults.setString("player-1", "VL_username");
    EXPECT_EQ(UserDefaults(file()).stringForKey("VL_username"), "player-1");
    defaults.setString("player-2", "VL_username");
    EXPECT_EQ(readBack("VL_username"), "player-2");
    defaults.stageObject(Json::array({"212"}), "kPopViewMenu");
    defaults.setInteger(3, "VL_isRz");
  }
  EXPECT_EQ(onDisk(), Json::parse(R"({"VL_username":"player-2","kPopViewMenu":["212"],
                                     "VL_isRz":3})"));
  {
    ScopedApplicationContext launch;
    UserDefaults::standardUserDefaults().setString("player-3", "VL_username");
  }
  EXPECT_EQ(onDisk()["VL_username"], "player-3");
}

// A write that fails (a full disk) loses nothing: the change stays in
// memory and goes out with the next write.
TEST_F(UserDefaultsTest, AFailedWriteBehindIsMadeAgainWithTheNextOne) {
  UserDefaults defaults(file());
  defaults.setString("old", "VL_username");
  ASSERT_TRUE(flushed(defaults));
  {
    testing::ScopedFileSizeLimit limit(8);
    defaults.setString("player-1", "VL_username");
    EXPECT_FALSE(flushed(defaults));
  }
  EXPECT_TRUE(defaults.hasUnsavedChanges());
  EXPECT_EQ(defaults.stringForKey("VL_username"), "player-1");
  EXPECT_EQ(onDisk()["VL_username"], "old");
  defaults.setInteger(1, "VL_isRz");
  EXPECT_TRUE(flushed(defaults));
  EXPECT_EQ(onDisk(), Json::parse(R"({"VL_username":"player-1","VL_isRz":1})"));
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"UserDefaults.json"});
}

TEST_F(UserDefaultsTest, StagedChangesAreWrittenOnceBySynchronizeOrWhenTheDefaultsEnd) {
  {
    UserDefaults defaults(file());
    defaults.setInteger(7, "level");
    ASSERT_TRUE(flushed(defaults));
    const auto writes = defaults.fileWrites();
    for (int i = 0; i < 100; ++i) defaults.stageObject(Json::array({std::to_string(i)}), "queue");
    EXPECT_EQ(defaults.fileWrites(), writes) << "staging writes nothing";
    EXPECT_EQ(defaults.stringArrayForKey("queue"), std::vector<std::string>{"99"});
    EXPECT_FALSE(onDisk().contains("queue"));
    EXPECT_TRUE(defaults.hasUnsavedChanges());

    EXPECT_TRUE(flushed(defaults));
    EXPECT_EQ(defaults.fileWrites(), writes + 1);
    EXPECT_EQ(onDisk()["queue"], Json::array({"99"}));
    EXPECT_TRUE(flushed(defaults));
    defaults.stageObject(Json::array({"99"}), "queue");
    EXPECT_FALSE(defaults.hasUnsavedChanges()) << "the same value changes nothing";
    EXPECT_EQ(defaults.fileWrites(), writes + 1);

    // A written change takes the staged ones with it.
    defaults.stageObject(Json::array({"212"}), "queue");
    defaults.setInteger(8, "level");
    EXPECT_TRUE(flushed(defaults));
    EXPECT_FALSE(defaults.hasUnsavedChanges());
    EXPECT_EQ(onDisk()["queue"], Json::array({"212"}));

    // Staged last: written when the defaults end.
    defaults.stageObject(Json(), "level");
    defaults.stageObject(Json::array({"212", "22"}), "queue");
  }
  // The same file format: one JSON object, as a write-through change gives.
  EXPECT_EQ(Json::parse(testing::readRaw(file())), Json::parse(R"({"queue":["212","22"]})"));
  EXPECT_EQ(UserDefaults(file()).stringArrayForKey("queue"),
            (std::vector<std::string>{"212", "22"}));
}

TEST_F(UserDefaultsTest, ABackgroundWriteTakesEveryStagedChangeOnceAndTheEndWaitsForIt) {
  {
    UserDefaults defaults(file());
    defaults.setInteger(7, "level");
    ASSERT_TRUE(flushed(defaults));
    const auto writes = defaults.fileWrites();
    for (int i = 0; i < 100; ++i) defaults.stageObject(Json::array({std::to_string(i)}), "queue");
    for (int i = 0; i < 100; ++i) defaults.synchronizeInBackground();
    // Memory is the truth while the disk catches up.
    EXPECT_EQ(defaults.stringArrayForKey("queue"), std::vector<std::string>{"99"});
    EXPECT_TRUE(flushed(defaults));  // waits for a write under way, writes nothing new
    EXPECT_EQ(defaults.fileWrites(), writes + 1);
    EXPECT_FALSE(defaults.hasUnsavedChanges());
    EXPECT_EQ(onDisk()["queue"], Json::array({"99"}));

    // Queued last, the end waits for it.
    defaults.stageObject(Json::array({"212"}), "queue");
    defaults.synchronizeInBackground();
  }
  EXPECT_EQ(UserDefaults(file()).stringArrayForKey("queue"), std::vector<std::string>{"212"});
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"UserDefaults.json"});
}

TEST_F(UserDefaultsTest, TheLaunchRemovesWhatWritesKilledMidwayLeftBehind) {
  // Named as the atomic writes name their temporary files.
  testing::writeRaw(folder.path() / ".UserDefaults.json.tmp-Ab12Cd", R"({"half)");
  testing::writeRaw(folder.path() / ".UserDefaults.json.tmp-000000", "");
  testing::writeRaw(folder.path() / ".keychain.json.tmp-x9Y8z7", "{");
  testing::writeRaw(folder.path() / "Documents" / ".photo.png.tmp-qwerty", "png");
  // Not theirs: kept.
  testing::writeRaw(folder.path() / "notes.tmp-123456", "mine");
  testing::writeRaw(folder.path() / ".hidden", "mine");
  testing::writeRaw(folder.path() / ".a.tmp-toolong", "mine");
  testing::writeRaw(file(), R"({"level":7})");
  {
    ScopedApplicationContext launch;
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey("level"), 7);
  }
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{".a.tmp-toolong", ".hidden", "Documents",
                                                        "UserDefaults.json", "notes.tmp-123456"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "Documents"));
}

TEST_F(UserDefaultsTest, TheContextsEndWritesWhatItsDefaultsStaged) {
  {
    ScopedApplicationContext context;
    UserDefaults::standardUserDefaults().stageObject(Json::array({"212"}), "kPopViewMenu");
  }
  EXPECT_EQ(UserDefaults(file()).stringArrayForKey("kPopViewMenu"),
            std::vector<std::string>{"212"});
}

// The store never takes what it would refuse to read back: a change that
// would take the file past its limit (or nest deeper, or give one object
// more members, than a read allows) fails alone, with a log line; the key
// keeps its value, every other key stays, in memory and on disk.
TEST_F(UserDefaultsTest, AChangePastWhatTheFileMayHoldFailsAndLosesNothing) {
  constexpr std::size_t kLimit = 256;
  const Json queue = Json::array({"212"});
  Json longQueue = Json::array();
  for (int i = 0; i < 60; ++i) longQueue.push_back("21-2");
  Json deep = Json::array();
  for (int i = 0; i < kMaxJsonDepth; ++i) deep = Json::array({std::move(deep)});
  Json wide = Json::object();
  for (std::size_t i = 0; i <= kMaxJsonObjectMembers; ++i) wide[std::to_string(i)] = 0;

  struct Case {
    const char* name;
    std::size_t limit;
    std::function<bool(UserDefaults&)> change;
  };
  const Case cases[] = {
      {"a longer queue", kLimit,
       [&](UserDefaults& d) { return d.setObject(longQueue, "kPopViewMenu"); }},
      {"a longer queue, staged", kLimit,
       [&](UserDefaults& d) { return d.stageObject(longQueue, "kPopViewMenu"); }},
      {"a long text", kLimit,
       [](UserDefaults& d) { return d.setString(std::string(300, 'x'), "kPopViewMenu"); }},
      {"a new key", kLimit, [&](UserDefaults& d) { return d.setObject(longQueue, "other"); }},
      {"nested too deep", kMaxJsonTextBytes,
       [&](UserDefaults& d) { return d.setObject(deep, "kPopViewMenu"); }},
      {"an object with too many members", kMaxJsonTextBytes,
       [&](UserDefaults& d) { return d.setObject(wide, "kPopViewMenu"); }},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder.path() / std::to_string(++n) / "UserDefaults.json";
    {
      UserDefaults defaults(path, c.limit, c.limit);
      ASSERT_TRUE(defaults.setString("player-1", "VL_username"));
      ASSERT_TRUE(defaults.setObject(queue, "kPopViewMenu"));
      ASSERT_TRUE(flushed(defaults));
      const auto writes = defaults.fileWrites();
      EXPECT_FALSE(c.change(defaults));
      EXPECT_EQ(defaults.objectForKey("kPopViewMenu"), queue);
      EXPECT_TRUE(defaults.objectForKey("other").is_null());
      EXPECT_FALSE(defaults.hasUnsavedChanges());
      EXPECT_EQ(defaults.fileWrites(), writes);
      // Smaller changes still go through afterwards.
      EXPECT_TRUE(defaults.setObject(Json::array({"212", "22"}), "kPopViewMenu"));
    }
    UserDefaults relaunched(path, c.limit, c.limit);
    EXPECT_EQ(relaunched.stringForKey("VL_username"), "player-1");
    EXPECT_EQ(relaunched.objectForKey("kPopViewMenu"), Json::array({"212", "22"}));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".corrupt"));
  }
}

// Each value has its own bound, far below the file's: a list or a text
// from outside past it is refused alone, whatever its shape, and measuring
// it stops at the bound. A value of exactly the bound is taken.
TEST_F(UserDefaultsTest, AValuePastItsOwnBoundFailsAloneWhateverItsShape) {
  constexpr std::size_t kBound = 1024;
  const auto listOf = [](std::size_t count, const Json& entry) {
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i) list.push_back(entry);
    return list;
  };
  const Json subEntry = {{"id", "211"}, {"menu_id", "9"}, {"title", "金币商城"}};
  const auto subEntryBytes = dumpJson(subEntry).size();
  Json longKeys = Json::object();
  for (int i = 0; i < 20; ++i) longKeys[std::to_string(i) + std::string(60, 'k')] = 1;
  // Exactly the bound: a text of kBound - 2 characters and its quotes.
  const Json exact(std::string(kBound - 2, 'x'));

  struct Case {
    const char* name;
    Json value;
    bool staged;
    bool taken;
  };
  const Case cases[] = {
      {"the boot reply's repeated sub-entry", listOf(kBound / subEntryBytes + 1, subEntry), false,
       false},
      {"the same, staged", listOf(kBound / subEntryBytes + 1, subEntry), true, false},
      {"a long text", Json(std::string(kBound + 1, 'x')), false, false},
      {"a text its escapes take past the bound", Json(std::string(kBound / 2, '"')), false, false},
      {"an object of long keys", longKeys, false, false},
      {"a long list of numbers", listOf(kBound, Json(7)), false, false},
      {"a list of lists", listOf(kBound / 4, Json::array({Json::array()})), true, false},
      {"a text of exactly the bound", exact, false, true},
      {"a list within the bound", listOf(kBound / subEntryBytes - 1, subEntry), true, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto path = folder.path() / std::to_string(++n) / "UserDefaults.json";
    {
      UserDefaults defaults(path, kMaxJsonTextBytes, kBound);
      EXPECT_EQ(defaults.maxValueBytes(), kBound);
      ASSERT_TRUE(defaults.setObject(Json::array({"211"}), "kextraMenuArray"));
      ASSERT_TRUE(defaults.setString("player-1", "VL_username"));
      const bool taken = c.staged ? defaults.stageObject(c.value, "kextraMenuArray")
                                  : defaults.setObject(c.value, "kextraMenuArray");
      EXPECT_EQ(taken, c.taken);
      EXPECT_EQ(defaults.objectForKey("kextraMenuArray"), c.taken ? c.value : Json::array({"211"}));
    }
    UserDefaults relaunched(path, kMaxJsonTextBytes, kBound);
    EXPECT_EQ(relaunched.objectForKey("kextraMenuArray"), c.taken ? c.value : Json::array({"211"}));
    EXPECT_EQ(relaunched.stringForKey("VL_username"), "player-1");
  }

  // The standard bound: the boot reply's list repeated 100,000 times is
  // refused, at a cost of the bound's bytes, not the list's.
  UserDefaults defaults(file());
  EXPECT_EQ(defaults.maxValueBytes(), kMaxDefaultsValueBytes);
  EXPECT_LT(kMaxDefaultsValueBytes, kMaxJsonTextBytes / 100);
  EXPECT_FALSE(defaults.setObject(listOf(100000, subEntry), "kextraMenuArray"));
  EXPECT_TRUE(defaults.objectForKey("kextraMenuArray").is_null());
}

// A stored file from before the bound: a value past it is left out at
// load (the rest kept) and the file is written again without it.
TEST_F(UserDefaultsTest, AStoredValuePastItsBoundIsLeftOutAtLoad) {
  constexpr std::size_t kBound = 256;
  Json stored = Json::object();
  stored["VL_username"] = "player-1";
  stored["kextraMenuArray"] = Json::array();
  for (int i = 0; i < 100; ++i) stored["kextraMenuArray"].push_back({{"id", "211"}});
  stored["kPopViewMenu"] = Json::array({"212"});
  testing::writeRaw(file(), stored.dump());
  {
    UserDefaults defaults(file(), kMaxJsonTextBytes, kBound);
    EXPECT_TRUE(defaults.objectForKey("kextraMenuArray").is_null());
    EXPECT_EQ(defaults.stringForKey("VL_username"), "player-1");
    EXPECT_EQ(defaults.stringArrayForKey("kPopViewMenu"), std::vector<std::string>{"212"});
  }
  EXPECT_EQ(onDisk(), Json::parse(R"({"VL_username":"player-1","kPopViewMenu":["212"]})"));
  EXPECT_FALSE(std::filesystem::exists(file().string() + ".corrupt"));
}

TEST_F(UserDefaultsTest, TheFileMayFillItsLimitExactlyAndReadsBack) {
  constexpr std::size_t kLimit = 256;
  std::string note;
  {
    UserDefaults defaults(file(), kLimit);
    ASSERT_TRUE(defaults.setString("player-1", "VL_username"));
    ASSERT_TRUE(defaults.setObject(Json::array({"212", "中文"}), "kPopViewMenu"));
    // The longest note that fits, a character at a time.
    while (defaults.setString(note + "a", "note")) note += "a";
    EXPECT_FALSE(note.empty());
    ASSERT_TRUE(flushed(defaults));
    EXPECT_EQ(testing::readRaw(file()).size(), kLimit) << "the store counts the file exactly";
    // Replacing and removing give the room back.
    EXPECT_TRUE(defaults.setString("b", "note"));
    EXPECT_TRUE(defaults.setString(note, "note"));
    defaults.removeObjectForKey("note");
    EXPECT_TRUE(defaults.setString(note, "note"));
  }
  UserDefaults relaunched(file(), kLimit);
  EXPECT_EQ(relaunched.stringForKey("VL_username"), "player-1");
  EXPECT_EQ(relaunched.objectForKey("kPopViewMenu"), Json::array({"212", "中文"}));
  EXPECT_EQ(relaunched.stringForKey("note"), note);
  EXPECT_FALSE(relaunched.setString("x", "other")) << "a reload counts the file as it is";
  EXPECT_TRUE(relaunched.setString(note.substr(20), "note"));
  EXPECT_TRUE(relaunched.setString("x", "other"));
}

TEST_F(UserDefaultsTest, DamagedFileIsKeptAsideAndDefaultsStartEmpty) {
  const std::string damaged[] = {R"({"level": 7, "name": "tru)", "", "[1, 2]", "\xff\xfe garbage"};
  int n = 0;
  for (const auto& content : damaged) {
    SCOPED_TRACE(content);
    const auto path = folder.path() / std::to_string(++n) / "UserDefaults.json";
    testing::writeRaw(path, content);

    UserDefaults defaults(path);
    EXPECT_EQ(defaults.dictionaryRepresentation(), Json::object());
    EXPECT_EQ(testing::readRaw(path.string() + ".corrupt"), content);

    defaults.setInteger(1, "fresh");
    EXPECT_EQ(UserDefaults(path).integerForKey("fresh"), 1);
  }
}

TEST_F(UserDefaultsTest, UnreadableFileIsNeverOverwritten) {
  const auto held = folder.path() / "held.json";
  testing::writeRaw(held, R"({"kept": true})");
  testing::hideBehindTooManyLinks(file(), held);  // opening it fails, for root too

  UserDefaults defaults(file());
  defaults.setBool(false, "kept");
  EXPECT_FALSE(defaults.boolForKey("kept"));  // works in memory
  EXPECT_FALSE(defaults.synchronize());
  EXPECT_TRUE(std::filesystem::is_symlink(file())) << "the file was replaced";

  testing::linkDirectly(file(), held);
  EXPECT_TRUE(UserDefaults(file()).boolForKey("kept"));
}

TEST_F(UserDefaultsTest, StandardDefaultsAreTheContextsOverItsDataFolder) {
  UserDefaults::standardUserDefaults().setString("x", "key");
  EXPECT_EQ(UserDefaults::standardUserDefaults().filePath(), file());
  EXPECT_EQ(UserDefaults(file()).stringForKey("key"), "x");

  testing::TempFolder other;
  setDataDirectory(other.path());
  {
    // A new context loads its own defaults from the folder in force.
    ScopedApplicationContext fresh;
    EXPECT_EQ(UserDefaults::standardUserDefaults().filePath(), other.path() / "UserDefaults.json");
    EXPECT_FALSE(UserDefaults::standardUserDefaults().stringForKey("key").has_value());
  }
  // The outer context's defaults are there again once the inner one ends.
  EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey("key"), "x");
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNothing) {
  UserDefaults defaults(file());
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&defaults, t] {
      for (int i = 0; i < 10; ++i) defaults.setInteger(i, "k" + std::to_string(t * 10 + i));
    });
  }
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(UserDefaults(file()).dictionaryRepresentation().size(), 40u);
}

}  // namespace
}  // namespace platform
