#ifndef CHANNEL_USERCENTRE_POSTS_VLINPUTVIEW_H_
#define CHANNEL_USERCENTRE_POSTS_VLINPUTVIEW_H_
// The comment input bar: a text view that grows from one to four lines, a
// placeholder "请输入评论内容", an emoji button that swaps the system
// keyboard for the emoji keyboard and back, and a send button "发送". It
// rides up with the keyboard, settles at the bottom (44 high) when editing
// ends, and hands its plain text to the delegate on send. The emoji
// keyboard's delete key removes a whole emoji sequence before the cursor.
// The bar holds at most kMaxLength UTF-16 units (an emoji takes two): what
// is typed, pasted or picked past it is cut at the last whole character
// that fits, and a toast says so.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "channel/usercentre/posts/VLEmoji.h"
#include "channel/usercentre/posts/VLInputViewDelegate.h"
#include "platform/foundation/Forward.h"
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/EditableTextView.h"
#include "platform/ui/EmojiKeyboard.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace channel {

class VLInputView : public platform::View,
                    public platform::EditableTextViewDelegate,
                    public platform::EmojiKeyboardDelegate {
 public:
  // 0 no keyboard, 1 system keyboard, 2 emoji keyboard.
  enum : std::size_t { kKeyboardNone = 0, kKeyboardSystem = 1, kKeyboardEmoji = 2 };
  static constexpr double kRestHeight = 44;
  static constexpr double kLineSpacing = 5;
  static constexpr double kTextInset = 12.5;
  static constexpr double kAnimationDuration = 0.25;
  static constexpr const char* kPlaceholder = "请输入评论内容";
  static constexpr std::size_t kMaxLength = 2000;
  static constexpr const char* kTooLongMessage = "评论内容不能超过2000个字符";

  VLInputView();
  explicit VLInputView(const platform::Rect& frame);
  ~VLInputView() override;

  std::weak_ptr<VLInputViewDelegate> delegate;
  std::size_t keyboardType = kKeyboardSystem;
  bool keepsPreModeTextViewWillEdited = true;

  // Made on first use.
  const std::shared_ptr<platform::EditableTextView>& textView();
  const std::shared_ptr<platform::View>& bgView();
  const std::shared_ptr<platform::Button>& emojiBtn();
  const std::shared_ptr<platform::Button>& sendBtn();
  const std::shared_ptr<platform::EmojiKeyboard>& stickerKeyboard();
  const std::shared_ptr<platform::View>& bottomBGView();

  std::string plainText();
  void clearText();
  double heightThatFits();
  double heightWithLine(std::size_t lines);
  void changeKeyboardTo(std::size_t type);
  // Moves the bar (after scrolling the selection into view), over 0.25 s
  // from the current state when animated; nothing when unchanged.
  void setFrameAnimated(const platform::Rect& frame, bool animated);
  // The text view's.
  bool isFirstResponder() const override;
  bool resignFirstResponder() override;

  void toggleKeyboardDidClick();
  void doSendBtnClick();

  // ---- Emoji keyboard ------------------------------------------------------------
  void emojiKeyboardDidSelectEmoji(platform::EmojiKeyboard&,
                                   const platform::EmojiKeyboardItem& emoji,
                                   std::size_t index) override;
  void emojiKeyboardDidTapDelete(platform::EmojiKeyboard&) override;
  void emojiKeyboardDidTapSend(platform::EmojiKeyboard&) override;
  // Inserts `emoji` over the selection (nothing for none).
  void insertEmoji(const VLEmoji* emoji);
  void deleteBackward();

  // ---- Text view -------------------------------------------------------------------
  bool textViewShouldBeginEditing(platform::EditableTextView&) override;
  bool shouldChangeTextInRange(platform::EditableTextView&, platform::TextRange range,
                               const std::string& replacement) override;
  void textViewDidEndEditing(platform::EditableTextView&) override;
  void textViewDidChange(platform::EditableTextView&) override;

  void layoutSubviews() override;
  void draw(platform::GraphicsContext& context, const platform::Rect& rect) const override;
  // While editing every point is the bar's; a touch beginning outside its
  // bounds ends editing.
  bool pointInside(platform::Point point) const override;
  void touchesBegan(const platform::TouchSet& touches) override;
  void didMoveToSuperview() override;

 private:
  void build();
  void textChanged();
  void refreshTextUI();
  void wire();
  void placeBottomBackground();
  void keyboardWillShow(const platform::Notification& note);
  void keyboardWillHide(const platform::Notification& note);
  double superviewBottomInset() const;

  std::shared_ptr<platform::EditableTextView> textView_;
  std::shared_ptr<platform::View> bgView_;
  std::shared_ptr<platform::Button> emojiBtn_;
  std::shared_ptr<platform::Button> sendBtn_;
  std::shared_ptr<platform::EmojiKeyboard> stickerKeyboard_;
  std::shared_ptr<platform::View> bottomBGView_;
  std::vector<VLEmoji> emojis_;  // the keyboard's copy
  platform::ObserverHandle showObserver_, hideObserver_;
  bool wired_ = false;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLINPUTVIEW_H_
