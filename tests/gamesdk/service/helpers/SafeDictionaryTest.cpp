// The null-safe reads: what every reply reader relies on when it chains
// reads without tests.
#include "gamesdk/service/helpers/SafeDictionary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "gamesdk/service/helpers/SafeValue.h"

namespace gamesdk {
namespace {

using platform::Json;

// Feeds small JSON texts to the safe readers and compares the answers for fitting, ill-fitting,
// null and absent values. The first tests run tables of path reads for text and containers; the
// later ones read entries of one shared dictionary as numbers, flags and text, or ask about the
// dictionary itself. The last test leaves dictionaries and checks the emptiness and trimming
// functions on single values. Table loops use EXPECT checks, so one wrong row does not hide the
// rows after it.
TEST(SafeDictionaryTest, StringReads) {
  struct Case {
    const char* dictionary;
    const char* key;
    std::string expected;
  };
  // A whole number loses its fraction part, so 200.0 reads as "200" while 0.5 stays "0.5". Only
  // text, numbers and booleans give text; null and containers give "". A dotted key walks through
  // objects alone: "data.user.id" gives "7" when user is an object, but "" when it is an array
  // holding that object.
  const Case cases[] = {
      {R"({"code":200})", "code", "200"},
      {R"({"code":200.0})", "code", "200"},
      {R"({"code":"200"})", "code", "200"},
      {R"({"code":0.5})", "code", "0.5"},
      {R"({"code":true})", "code", "1"},
      {R"({"code":false})", "code", "0"},
      {R"({"code":null})", "code", ""},
      {R"({"code":[200]})", "code", ""},
      {R"({"code":{"a":1}})", "code", ""},
      {R"({})", "code", ""},
      {R"({"code":200})", "", ""},
      {R"({"data":{"user":{"id":7}}})", "data.user.id", "7"},
      {R"({"data":{"user":[{"id":7}]}})", "data.user.id", ""},
      {R"({"data":"text"})", "data.user", ""},
      {R"({"a.b":"whole","a":{"b":"walked"}})", "a.b", "walked"},
      // Always a path, never the "@" rule.
      {R"({"@a":{"b":"walked"},"@a.b":"whole"})", "@a.b", "walked"},
      {R"({"@a":"x"})", "@a", "x"},
      {R"([1,2])", "0", ""},
      {R"("code")", "code", ""},
  };
  for (const auto& c : cases) {
    // The root need not be an object: the array [1,2] with key "0" gives "", so a key is not taken
    // as an index.
    EXPECT_EQ(hux_safeStringForKeyPath(Json::parse(c.dictionary), c.key), c.expected)
        << c.dictionary << " " << c.key;
  }
}

TEST(SafeDictionaryTest, ContainerReads) {
  struct Case {
    const char* dictionary;
    const char* key;
    const char* object;  // hux_safeDictionaryForKeyPath
    const char* array;   // hux_safeArrayForKeyPath
  };
  // A value of the wrong kind gives an empty container of the kind asked for, not null. An empty
  // key does not mean the whole dictionary. The "@data.list" row yields [1] from the entry of that
  // name, where the string read above walks "@a.b" as a path.
  const Case cases[] = {
      {R"({"data":{"a":1}})", "data", R"({"a":1})", "[]"},
      {R"({"data":[1,"x"]})", "data", "{}", R"([1,"x"])"},
      {R"({"data":" \r\n "})", "data", "{}", "[]"},
      {R"({"data":"text"})", "data.inner", "{}", "[]"},
      {R"({"data":null})", "data", "{}", "[]"},
      {R"({"data":{}})", "data", "{}", "[]"},
      {R"({"data":{"a":1}})", "", "{}", "[]"},
      {R"({})", "data", "{}", "[]"},
      {R"({"data":{"list":[{"id":1}]}})", "data.list", "{}", R"([{"id":1}])"},
      // "@" reads the entry of exactly that name.
      {R"({"@data.list":[1],"@data":{"list":[2]}})", "@data.list", "{}", "[1]"},
      {R"({"@data":{"x":1}})", "@data", R"({"x":1})", "[]"},
  };
  for (const auto& c : cases) {
    const Json dictionary = Json::parse(c.dictionary);
    EXPECT_EQ(hux_safeDictionaryForKeyPath(dictionary, c.key), Json::parse(c.object))
        << c.dictionary << " " << c.key;
    EXPECT_EQ(hux_safeArrayForKeyPath(dictionary, c.key), Json::parse(c.array))
        << c.dictionary << " " << c.key;
    // The mutable variants are held to the same expected values as the plain reads.
    EXPECT_EQ(hux_safeMutableDictionaryForKeyPath(dictionary, c.key), Json::parse(c.object));
    EXPECT_EQ(hux_safeMutableArrayForKeyPath(dictionary, c.key), Json::parse(c.array));
  }
}

TEST(SafeDictionaryTest, ArrayOfDictionariesKeepsOnlyObjects) {
  // Of the six elements only the two objects remain, in their order. The inner array [{}] is
  // dropped whole, not flattened into its object.
  const Json reply = Json::parse(R"({"data":[{"id":1},2,"three",null,[{}],{"id":4}]})");
  EXPECT_EQ(hux_safeMutableArrayAllKey(reply, "data"), Json::parse(R"([{"id":1},{"id":4}])"));
  EXPECT_EQ(hux_safeMutableArrayAllKey(reply, "missing"), Json::array());
  // A single object under the key is not wrapped into a one-element array.
  EXPECT_EQ(hux_safeMutableArrayAllKey(Json::parse(R"({"data":{"id":1}})"), "data"), Json::array());
}

TEST(SafeDictionaryTest, ReadsNoRoadCalls) {
  const Json d = Json::parse(R"({"n":12.75,"t":" 42abc","s":"yes","f":"False","o":{"i":"1"},
      "b":true,"z":0,"e":"","w":" \n","txt":"x","num":5,"list":[1]})");
  EXPECT_EQ(hux_safeOriginStringForKeyPath(d, "txt"), "x");
  // The origin read takes only values that already are text: the number 5 gives "", where the
  // string read would turn a number into digits.
  EXPECT_EQ(hux_safeOriginStringForKeyPath(d, "num"), "");
  EXPECT_EQ(hux_safeOriginStringForKeyPath(d, "o.i"), "1");
  EXPECT_EQ(hux_safeStringTrim(d, "w"), "");
  EXPECT_EQ(hux_safeStringTrim(d, "t"), "42abc");

  struct Numbers {
    const char* key;
    std::int64_t integer;
    double real;
  };
  // The integer read drops the fraction, so 12.75 gives 12 and not 13. For " 42abc" the leading
  // blank is skipped and reading stops at the first letter, giving 42. Containers, empty text,
  // absent entries and the empty key give 0.
  const Numbers numbers[] = {{"n", 12, 12.75}, {"t", 42, 42}, {"b", 1, 1},
                             {"o", 0, 0},      {"e", 0, 0},   {"list", 0, 0},
                             {"none", 0, 0},   {"", 0, 0},    {"o.i", 1, 1}};
  for (const auto& c : numbers) {
    EXPECT_EQ(hux_safeIntForKeyPath(d, c.key), c.integer) << c.key;
    EXPECT_DOUBLE_EQ(hux_safeDoubleForKeyPath(d, c.key), c.real) << c.key;
    // The expected float is cast from the double column, and EXPECT_FLOAT_EQ allows the small
    // rounding difference of that type.
    EXPECT_FLOAT_EQ(hux_safeFloatForKeyPath(d, c.key), static_cast<float>(c.real)) << c.key;
  }
  // The result has two decimals even when there is nothing to read, so an absent entry shows as
  // "0.00".
  EXPECT_EQ(hux_safeFloatString2DecimalForKeyPath(d, "n"), "12.75");
  EXPECT_EQ(hux_safeFloatString2DecimalForKeyPath(d, "t"), "42.00");
  EXPECT_EQ(hux_safeFloatString2DecimalForKeyPath(d, "none"), "0.00");

  struct Flag {
    const char* key;
    bool fallback;
    bool expected;
  };
  // Where the value must decide, the fallback is set to the opposite of the expected answer, so a
  // read that wrongly falls back fails. Blank text, containers, absent entries and the empty key
  // return the fallback. Text that is neither blank nor a known word does not: " 42abc" gives
  // false although the fallback is true.
  const Flag flags[] = {{"s", false, true},   {"f", true, false},   {"b", false, true},
                        {"z", true, false},   {"o.i", false, true}, {"t", true, false},
                        {"e", true, true},    {"w", true, true},    {"none", true, true},
                        {"list", true, true}, {"o", false, false},  {"", true, true}};
  for (const auto& c : flags) {
    EXPECT_EQ(hux_safeBoolForKeyPath(d, c.key, c.fallback), c.expected) << c.key;
  }
  // Letter case and surrounding blanks do not matter. "01" counts as true, but "2" does not.
  EXPECT_TRUE(hux_safeBoolForKeyPath(Json::parse(R"({"v":" TRUE "})"), "v"));
  EXPECT_TRUE(hux_safeBoolForKeyPath(Json::parse(R"({"v":"01"})"), "v"));
  EXPECT_FALSE(hux_safeBoolForKeyPath(Json::parse(R"({"v":"2"})"), "v"));
}

TEST(SafeDictionaryTest, EntriesOfTheDictionary) {
  const Json d = Json::parse(R"({"k":1,"n":null,"e":" ","t":"x","a":[],"o":{}})");
  // Null and blank text are dropped, while the empty array and object stay: emptiness here follows
  // isEmptyValue, not hux_isEmpty, which counts containers as empty too.
  EXPECT_EQ(hux_deleteEmptyValue(d), Json::parse(R"({"k":1,"t":"x","a":[],"o":{}})"));
  // "k" is first as written, though "a" would be first if keys were sorted, so the result depends
  // on Json keeping insertion order.
  EXPECT_EQ(hux_firstKey(d), "k");
  EXPECT_EQ(hux_firstValue(d), "1");
  EXPECT_EQ(hux_firstKey(Json::object()), "");
  EXPECT_EQ(hux_firstValue(Json::parse(R"({"a":{"b":1}})")), "");
  // An entry holding null still counts as present; only a missing key or a root that is no object
  // gives false.
  EXPECT_TRUE(hux_containsObjectForKey(d, "n"));
  EXPECT_FALSE(hux_containsObjectForKey(d, "missing"));
  EXPECT_FALSE(hux_containsObjectForKey(Json::array(), "k"));
}

TEST(SafeValueTest, EmptinessAndText) {
  struct Case {
    const char* value;
    // True here means there is no value: hux_isValidObject answers true for null and blank text,
    // the reverse of what its name suggests.
    bool emptyValue;  // hux_isValidObject
    bool isEmpty;     // hux_isEmpty
    std::string safe;
    std::string trimmed;
  };
  // The two emptiness columns differ only for containers: hux_isEmpty is true for them, even for
  // {"a":1}. hux_trim takes text alone, so 0 trims to "" although its safe string is "0". Inside
  // the text only the carriage return goes: " a\r\nb " becomes "a\nb".
  const Case cases[] = {
      {"null", true, true, "", ""},
      {R"("")", true, true, "", ""},
      {R"("\r\n")", true, true, "\r\n", ""},
      {R"(" \t\n ")", true, true, " \t\n ", ""},
      {R"("\u3000\u00a0")", true, true, "\u3000\u00a0", ""},
      {R"("NULL")", false, false, "NULL", "NULL"},
      {R"(" a\r\nb ")", false, false, " a\r\nb ", "a\nb"},
      {R"("\u3000中文\u3000")", false, false, "\u3000中文\u3000", "中文"},
      {"0", false, false, "0", ""},
      {"200.0", false, false, "200", ""},
      {"-1.5", false, false, "-1.5", ""},
      {"true", false, false, "1", ""},
      {"[]", false, true, "", ""},
      {"{}", false, true, "", ""},
      {R"({"a":1})", false, true, "", ""},
  };
  for (const auto& c : cases) {
    const Json value = Json::parse(c.value);
    EXPECT_EQ(hux_isValidObject(value), c.emptyValue) << c.value;
    EXPECT_EQ(isEmptyValue(value), c.emptyValue) << c.value;
    EXPECT_EQ(hux_isEmpty(value), c.isEmpty) << c.value;
    EXPECT_EQ(hux_isNotEmpty(value), !c.isEmpty) << c.value;
    EXPECT_EQ(hux_safeString(value), c.safe) << c.value;
    EXPECT_EQ(hux_trim(value), c.trimmed) << c.value;
  }
  EXPECT_TRUE(hux_isEmpty(std::string_view(" \r\n")));
  // Bytes that are not valid UTF-8 are kept as they are, and the blanks between them are not at an
  // end, so nothing is cut.
  EXPECT_EQ(hux_trim(std::string_view("\xff x \xff")), "\xff x \xff");
  // The two bytes left are the start of an ideographic space, which takes three. The plain blank
  // before them goes; the incomplete character stays.
  EXPECT_EQ(hux_trim(std::string_view(" \xe3\x80")), "\xe3\x80");
}

}  // namespace
}  // namespace gamesdk
