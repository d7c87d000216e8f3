// The bar's emoji: the keyboard's 37 faces and their escape texts, the two
// text operations, and how much the delete key removes before the cursor.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "channel/usercentre/posts/VLEmoji.h"

namespace channel {
namespace {

// Checks the emoji table and the text helpers against characters built here from code points, so
// the expected text does not come from the code under test. Strings are UTF-8, but escapes,
// cursors and delete lengths count UTF-16 units, so a face outside the basic plane is one
// character, four bytes and two units. The tests cover the keyboard's table, its shared instance,
// the conversion in both directions and the length a delete removes.
std::string utf8Of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits. U+FE0F gives 0xE0|0xF, 0x80|0x38 and 0x80|0x0F, which is
    // EF B8 8F.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    // Four bytes carry 3, 6, 6 and 6 bits. U+1F620 gives F0 9F 98 A0.
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

TEST(EmojiTest, TheKeyboardHoldsTheThirtySevenFacesInOrder) {
  const char32_t faces[] = {0x1F620, 0x1F629, 0x1F632, 0x1F61E, 0x1F635, 0x1F630, 0x1F60B, 0x1F61D,
                            0x1F61C, 0x1F624, 0x1F60D, 0x1F612, 0x1F618, 0x1F61A, 0x1F637, 0x1F633,
                            0x1F603, 0x1F605, 0x1F622, 0x1F604, 0x1F60A, 0x1F601, 0x1F606, 0x1F62D,
                            0x1F628, 0x1F623, 0x1F621, 0x1F60C, 0x1F616, 0x1F625, 0x1F613, 0x1F60F,
                            0x1F62A, 0x1F631, 0x1F614, 0x1F62B, 0x1F609};
  const auto& manager = VLStickerDataManager::sharedInstance();
  // Asserted, not expected, because the loop below indexes both lists up to 36.
  ASSERT_EQ(manager.dataSource().size(), 37u);
  ASSERT_EQ(manager.allEmojis().size(), 37u);
  // U+1F620 less 0x10000 is 0xF620. Its upper ten bits, 0x3D, give D83D and its lower ten, 0x220,
  // give DE20. The backslashes are doubled because the table holds the escape as text.
  EXPECT_EQ(manager.dataSource().front(), "\\uD83D\\uDE20");
  for (std::size_t i = 0; i < 37; ++i) {
    SCOPED_TRACE(i);
    const auto& emoji = manager.allEmojis()[i];
    EXPECT_EQ(emoji.text, manager.dataSource()[i]);
    EXPECT_EQ(emoji.image, utf8Of(faces[i]));
    EXPECT_EQ(emojiText(emoji.image), emoji.text);
    EXPECT_EQ(emojiDeleteLength(emoji.image, 2), 2u);
  }
}

TEST(EmojiTest, TheSharedManagerIsMadeOnceUnderConcurrentFirstUse) {
  // Sized before the threads start, so each thread writes its own element and the vector never
  // moves under them.
  std::vector<const VLStickerDataManager*> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = &VLStickerDataManager::sharedInstance(); });
  // The results may be read only after the joins, which also order the threads' writes before the
  // comparison.
  for (auto& t : threads) t.join();
  for (const auto* m : seen) EXPECT_EQ(m, seen.front());
}

TEST(EmojiTest, TextOperationsConvertEscapesBothWays) {
  struct Case {
    const char* escaped;
    std::string plain;
  };
  // Rows must hold in both directions, so they use the form emojiText writes: ASCII left as it is,
  // other characters as upper-case escapes, one per UTF-16 unit.
  const Case cases[] = {
      {"abc", "abc"},
      {"\\u4E2D\\u6587", "中文"},
      {"a\\uD83D\\uDE00b", "a" + utf8Of(0x1F600) + "b"},
      {"\\u00E9", "é"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(emojiImage(c.escaped), c.plain);
    EXPECT_EQ(emojiText(c.plain), c.escaped);
  }
  // Lower-case digits read too; a lone surrogate or a broken escape never
  // yields broken text.
  EXPECT_EQ(emojiImage("\\ud83d\\ude00"), utf8Of(0x1F600));
  EXPECT_EQ(emojiImage("\\uD83Dx"), utf8Of(0xFFFD) + "x");
  EXPECT_EQ(emojiImage("\\uZZZZ"), "\\uZZZZ");
  EXPECT_EQ(emojiImage("\xFF"), utf8Of(0xFFFD));
}

TEST(EmojiTest, DeleteRemovesTheWholeSequenceBeforeTheCursor) {
  const std::string flag = utf8Of(0x1F1E8) + utf8Of(0x1F1F3);
  const std::string thumbTone = utf8Of(0x1F44D) + utf8Of(0x1F3FB);
  const std::string heart = utf8Of(0x2764) + utf8Of(0xFE0F);
  const std::string handshake = utf8Of(0x1F91D);
  const std::string outside = utf8Of(0x1FA90);  // ringed planet: outside the ranges
  struct Case {
    const char* name;
    std::string text;
    std::size_t cursor;
    std::size_t removes;
  };
  // Cursor and result are in UTF-16 units. A flag is two regional indicators of two units each, so
  // after one Chinese character the cursor is at 5 and 4 go. The heart is one unit plus a one-unit
  // variation selector, so 2 go.
  const Case cases[] = {
      {"flag", flag, 4, 4},
      {"flag after a Chinese character", "中" + flag, 5, 4},
      {"emoji with skin tone", "a" + thumbTone, 5, 4},
      {"emoji with variation selector", heart, 2, 2},
      {"single emoji", handshake, 2, 2},
      {"letter", "ab", 2, 1},
      {"Chinese character", "中文", 2, 1},
      {"cursor at the start", "ab", 0, 0},
      {"surrogate pair outside the ranges", "a" + outside, 3, 2},
      {"letter after an emoji", handshake + "x", 3, 1},
      {"cursor inside the text", flag + "xy", 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(emojiDeleteLength(c.text, c.cursor), c.removes);
  }
}

}  // namespace
}  // namespace channel
