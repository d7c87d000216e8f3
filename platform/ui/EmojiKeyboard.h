#ifndef PLATFORM_UI_EMOJIKEYBOARD_H_
#define PLATFORM_UI_EMOJIKEYBOARD_H_
// An emoji keyboard: a view to set as a text input's inputView. It shows a
// given list of emoji as keys, in list order, over pages of a paging scroll
// view with a page indicator below; the last key of every page is a delete
// key, and a send key sits at the bottom right. Each emoji is a shown text
// (the key's title, what goes into the text) and its backing text (the
// plain text it stands for).
//
// A tap on an emoji key or the delete key plays the input click
// (SystemSound, kInputClickSoundId) and then tells the delegate; the send
// key tells the delegate only.
//
//   auto keyboard = std::make_shared<EmojiKeyboard>(emojis);
//   keyboard->setFrame({0, 0, width, EmojiKeyboard::preferredHeight()});
//   keyboard->setDelegate(self);
//   textView->setInputView(keyboard);
//   textView->reloadInputViews();
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Button;
class EmojiKeyboard;
class PageControl;
class ScrollView;

// The system's keyboard click.
inline constexpr std::uint32_t kInputClickSoundId = 1104;

struct EmojiKeyboardItem {
  // What the key shows and what goes into the text.
  std::string shown;
  // The plain text it stands for.
  std::string backing;

  friend bool operator==(const EmojiKeyboardItem&, const EmojiKeyboardItem&) = default;
};

// The keyboard's listener, held weakly; every method has a default.
class EmojiKeyboardDelegate {
 public:
  virtual ~EmojiKeyboardDelegate() = default;
  // `index` is the emoji's place in the keyboard's list.
  virtual void emojiKeyboardDidSelectEmoji(EmojiKeyboard& keyboard, const EmojiKeyboardItem& emoji,
                                           size_t index);
  virtual void emojiKeyboardDidTapDelete(EmojiKeyboard& keyboard);
  virtual void emojiKeyboardDidTapSend(EmojiKeyboard& keyboard);
};

class EmojiKeyboard : public View {
 public:
  static constexpr double kKeyWidth = 46;
  static constexpr int kRowCount = 3;
  static constexpr double kBottomBarHeight = 40;

  explicit EmojiKeyboard(std::vector<EmojiKeyboardItem> emojis = {});

  // The height it wants (the system keyboard's portrait height).
  static double preferredHeight();

  const std::vector<EmojiKeyboardItem>& emojis() const { return emojis_; }
  void setEmojis(std::vector<EmojiKeyboardItem> emojis);

  std::shared_ptr<EmojiKeyboardDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<EmojiKeyboardDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // The send key's title ("发送" unless set).
  const std::string& sendTitle() const { return sendTitle_; }
  void setSendTitle(std::string title);

  // ---- Layout (after layoutSubviews) --------------------------------------
  // Columns and emoji keys of one page at the current width.
  int columnCount() const;
  int emojisPerPage() const;
  int pageCount() const;
  int currentPage() const;
  // Scrolls to a page (clamped), at once.
  void showPage(int page);

  // The parts, for tests and styling.
  const std::shared_ptr<ScrollView>& pagesView() const { return pages_; }
  const std::shared_ptr<PageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<Button>& sendKey() const { return sendKey_; }
  // The emoji keys in list order, and one delete key per page.
  const std::vector<std::shared_ptr<Button>>& emojiKeys() const { return emojiKeys_; }
  const std::vector<std::shared_ptr<Button>>& deleteKeys() const { return deleteKeys_; }

  // What a tap on a key does (the keys call these).
  void tapEmoji(size_t index);
  void tapDelete();
  void tapSend();

  void layoutSubviews() override;

 private:
  class PagesListener;
  void rebuildKeys();
  void pageDidScroll();

  std::vector<EmojiKeyboardItem> emojis_;
  std::weak_ptr<EmojiKeyboardDelegate> delegate_;
  std::string sendTitle_ = "发送";
  std::shared_ptr<ScrollView> pages_;
  std::shared_ptr<PagesListener> pagesListener_;
  std::shared_ptr<PageControl> pageControl_;
  std::shared_ptr<Button> sendKey_;
  std::vector<std::shared_ptr<Button>> emojiKeys_;
  std::vector<std::shared_ptr<Button>> deleteKeys_;
  double builtWidth_ = -1;
};

}  // namespace platform

#endif  // PLATFORM_UI_EMOJIKEYBOARD_H_
