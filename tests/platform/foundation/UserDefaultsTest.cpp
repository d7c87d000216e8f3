#include "platform/foundation/UserDefaults.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/values/JsonText.h"

#include "tests/platform/foundation/TempFolder.h"
#include "tests/platform/foundation/TestFiles.h"

namespace platform {
namespace {

class UserDefaultsTest : public testing::DataFolderTest {
 protected:
  std::filesystem::path file() const { return folder.path() / "UserDefaults.json"; }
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

TEST_F(UserDefaultsTest, EveryChangeIsOnDiskAtOnceWithoutTemporaryFiles) {
  UserDefaults defaults(file());
  defaults.setInteger(7, "level");
  EXPECT_EQ(Json::parse(testing::readRaw(file()))["level"], 7);
  EXPECT_TRUE(defaults.synchronize());
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"UserDefaults.json"});
  EXPECT_EQ(testing::modeOf(file()), 0600u);
}

TEST_F(UserDefaultsTest, StagedChangesAreWrittenOnceBySynchronizeOrWhenTheDefaultsEnd) {
  {
    UserDefaults defaults(file());
    defaults.setInteger(7, "level");
    const auto writes = defaults.fileWrites();
    for (int i = 0; i < 100; ++i) defaults.stageObject(Json::array({std::to_string(i)}), "queue");
    EXPECT_EQ(defaults.fileWrites(), writes) << "staging writes nothing";
    EXPECT_EQ(defaults.stringArrayForKey("queue"), std::vector<std::string>{"99"});
    EXPECT_FALSE(Json::parse(testing::readRaw(file())).contains("queue"));
    EXPECT_TRUE(defaults.hasUnsavedChanges());

    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(defaults.fileWrites(), writes + 1);
    EXPECT_EQ(Json::parse(testing::readRaw(file()))["queue"], Json::array({"99"}));
    EXPECT_TRUE(defaults.synchronize());
    defaults.stageObject(Json::array({"99"}), "queue");
    EXPECT_FALSE(defaults.hasUnsavedChanges()) << "the same value changes nothing";
    EXPECT_EQ(defaults.fileWrites(), writes + 1);

    // A written change takes the staged ones with it.
    defaults.stageObject(Json::array({"212"}), "queue");
    defaults.setInteger(8, "level");
    EXPECT_FALSE(defaults.hasUnsavedChanges());
    EXPECT_EQ(Json::parse(testing::readRaw(file()))["queue"], Json::array({"212"}));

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
    const auto writes = defaults.fileWrites();
    for (int i = 0; i < 100; ++i) defaults.stageObject(Json::array({std::to_string(i)}), "queue");
    for (int i = 0; i < 100; ++i) defaults.synchronizeInBackground();
    // Memory is the truth while the disk catches up.
    EXPECT_EQ(defaults.stringArrayForKey("queue"), std::vector<std::string>{"99"});
    EXPECT_TRUE(defaults.synchronize());  // waits for a write under way, writes nothing new
    EXPECT_EQ(defaults.fileWrites(), writes + 1);
    EXPECT_FALSE(defaults.hasUnsavedChanges());
    EXPECT_EQ(Json::parse(testing::readRaw(file()))["queue"], Json::array({"99"}));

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
      UserDefaults defaults(path, c.limit);
      ASSERT_TRUE(defaults.setString("player-1", "VL_username"));
      ASSERT_TRUE(defaults.setObject(queue, "kPopViewMenu"));
      const auto writes = defaults.fileWrites();
      EXPECT_FALSE(c.change(defaults));
      EXPECT_EQ(defaults.objectForKey("kPopViewMenu"), queue);
      EXPECT_TRUE(defaults.objectForKey("other").is_null());
      EXPECT_FALSE(defaults.hasUnsavedChanges());
      EXPECT_EQ(defaults.fileWrites(), writes);
      // Smaller changes still go through afterwards.
      EXPECT_TRUE(defaults.setObject(Json::array({"212", "22"}), "kPopViewMenu"));
    }
    UserDefaults relaunched(path, c.limit);
    EXPECT_EQ(relaunched.stringForKey("VL_username"), "player-1");
    EXPECT_EQ(relaunched.objectForKey("kPopViewMenu"), Json::array({"212", "22"}));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".corrupt"));
  }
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
