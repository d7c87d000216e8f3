#ifndef CHANNEL_USERCENTRE_POSTS_VLEMOJI_H_
#define CHANNEL_USERCENTRE_POSTS_VLEMOJI_H_
// The comment bar's emoji: the 37 faces of its keyboard, kept as escape
// texts ("\uD83D\uDE20": a backslash, u and four upper-case hexadecimal
// digits per UTF-16 unit) and turned into their characters; the text
// operations between the two forms; and the rule that tells how much the
// keyboard's delete key removes before the cursor.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace channel {

// Each "\u" + four hexadecimal digits becomes that UTF-16 unit (a surrogate
// pair one character; a lone surrogate U+FFFD); other characters stay.
std::string emojiImage(std::string_view text);
// The reverse: every character outside ASCII becomes its UTF-16 units as
// escapes with upper-case digits. Ill-formed UTF-8 counts as U+FFFD.
std::string emojiText(std::string_view text);

struct VLEmoji {
  std::string image;  // the characters: key title and inserted text
  std::string text;   // the escape text
};

class VLStickerDataManager {
 public:
  // Made once, also under concurrent first use; lives for the whole run.
  static VLStickerDataManager& sharedInstance();

  // The 37 escape texts, in keyboard order.
  const std::vector<std::string>& dataSource() const { return dataSource_; }
  // One emoji per escape text, same order.
  const std::vector<VLEmoji>& allEmojis() const { return allEmojis_; }

 private:
  VLStickerDataManager();
  void initEmojis();

  std::vector<std::string> dataSource_;
  std::vector<VLEmoji> allEmojis_;
};

// How many UTF-16 units the delete key removes before `cursor` (a UTF-16
// offset into the UTF-8 `text`) with no selection: the length of the emoji
// sequence (flag, emoji with skin tone, emoji with the variation selector,
// single emoji, matched left to right without overlaps) that ends exactly at
// the cursor; else one character (2 units for a surrogate pair, 1
// otherwise); 0 at the start.
std::size_t emojiDeleteLength(std::string_view text, std::size_t cursor);

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLEMOJI_H_
