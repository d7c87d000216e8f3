// The text utilities no road of the product calls yet, as one table.
#include "gamesdk/service/helpers/TextUtilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gamesdk {
namespace {

// Runs one table over the text helpers: prefix and suffix tests, replacing, cutting, pattern
// checks, byte conversion and display length. Each row wraps its call in a function that returns
// text, whatever the helper's own type, so a single loop can compare them all. Booleans become
// "YES" or "NO", lengths become digits, and a missing result becomes "(none)".
TEST(TextUtilitiesTest, Table) {
  struct Case {
    const char* name;
    std::function<std::string()> run;
    std::string expected;
  };
  // The rows that use this capture it by reference, so it must be declared before the table and
  // outlive the loop.
  const auto yes = [](bool value) { return std::string(value ? "YES" : "NO"); };
  // Replacement does not look again at what it inserted: "aaa" with "a" to "aa" gives six letters
  // and ends. Substring takes a start and an exclusive end in UTF-16 units, not bytes: 1 to 3 of
  // "中文abc" is "文a". An emoji fills two units, so 1 to 3 of "a😀b" returns it whole, and 1 to 2
  // would split it and gives "". Reversed or overlong ranges also give "".
  const Case cases[] = {
      {"begins", [&] { return yes(hux_isBeginsWith("gamehost", "game")); }, "YES"},
      {"begins, longer", [&] { return yes(hux_isBeginsWith("ga", "game")); }, "NO"},
      {"ends", [&] { return yes(hux_isEndsWith("img_luck.png", ".png")); }, "YES"},
      {"ends, other", [&] { return yes(hux_isEndsWith("img_luck.jpg", ".png")); }, "NO"},
      {"replace every", [] { return hux_replaceCharcter("a-b-c", "-", "+"); }, "a+b+c"},
      {"replace longer", [] { return hux_replaceCharcter("aaa", "a", "aa"); }, "aaaaaa"},
      {"replace nothing", [] { return hux_replaceCharcter("abc", "", "x"); }, "abc"},
      {"delete specials",
       [] {
         // Each listed string is removed wherever it occurs; as the next row shows, an entry may
         // be longer than one character.
         return hux_deleteSpecialCharacters("a<b>c&d", {"<", ">", "&"});
       },
       "abcd"},
      {"delete words", [] { return hux_deleteSpecialCharacters("中文abc中文", {"中文"}); }, "abc"},
      {"substring", [] { return hux_getSubstringFrom("gamehost", 4, 8); }, "host"},
      {"substring, Chinese", [] { return hux_getSubstringFrom("中文abc", 1, 3); }, "文a"},
      {"substring, emoji pair", [] { return hux_getSubstringFrom("a😀b", 1, 3); }, "😀"},
      {"substring, half a pair", [] { return hux_getSubstringFrom("a😀b", 1, 2); }, ""},
      {"substring, reversed", [] { return hux_getSubstringFrom("abc", 2, 1); }, ""},
      {"substring, past the end", [] { return hux_getSubstringFrom("abc", 1, 9); }, ""},
      {"substring, empty", [] { return hux_getSubstringFrom("abc", 3, 3); }, ""},
      {"append", [] { return hux_appendString("game", "host"); }, "gamehost"},
      {"append nothing", [] { return hux_appendString("game", ""); }, "game"},
      {"remove first only", [] { return hux_removeSubString("a-b-c", "-"); }, "ab-c"},
      {"remove absent", [] { return hux_removeSubString("abc", "x"); }, "abc"},
      {"email", [&] { return yes(hux_isValidEmail("player.one@example.com")); }, "YES"},
      {"email, long ending", [&] { return yes(hux_isValidEmail("a@example.museum")); }, "NO"},
      {"email, no at", [&] { return yes(hux_isValidEmail("example.com")); }, "NO"},
      {"url", [&] { return yes(hux_isValidUrl("https://example.com/a?b=1")); }, "YES"},
      {"url, space", [&] { return yes(hux_isValidUrl("https://example.com/a b")); }, "NO"},
      {"url, no scheme", [&] { return yes(hux_isValidUrl("example.com")); }, "NO"},
      {"data round trip",
       [] { return hux_getStringFromData(hux_convertToData("中文")).value_or("(none)"); }, "中文"},
      {"data not UTF-8",
       [] {
         // 0xff cannot occur in UTF-8, so the whole conversion yields nothing, even though 0x41
         // alone is a valid letter. In the length rows below, an ASCII character counts half,
         // other UTF-16 units count one, and the sum is rounded up: "abc" is 1.5 and gives 2,
         // "ab中" is 0.5 + 0.5 + 1 = 2, and an emoji is two units.
         return hux_getStringFromData({0xff, 0x41}).value_or("(none)");
       },
       "(none)"},
      {"length, ASCII", [] { return std::to_string(hux_unicodeLengthOfString("abc")); }, "2"},
      {"length, mixed", [] { return std::to_string(hux_unicodeLengthOfString("ab中")); }, "2"},
      {"length, Chinese", [] { return std::to_string(hux_unicodeLengthOfString("中文")); }, "2"},
      {"length, emoji", [] { return std::to_string(hux_unicodeLengthOfString("😀")); }, "2"},
      {"length, empty", [] { return std::to_string(hux_unicodeLengthOfString("")); }, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.run(), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace gamesdk
