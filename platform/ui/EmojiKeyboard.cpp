/*
 * Lays emoji out as buttons over horizontally paged screens, with a page indicator and a send key
 * in a bar beneath. Layout drives the rest: a new width or a new emoji list makes layoutSubviews
 * rebuild every key, and the column count, page count and key positions follow from the current
 * width. The scroll offset is the one record of which page is showing; currentPage derives the
 * page from it and pageDidScroll copies that to the indicator. Taps run through tapEmoji,
 * tapDelete and tapSend, which report to a weakly held delegate.
 */
#include "platform/ui/EmojiKeyboard.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/SystemSound.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace platform {

void EmojiKeyboardDelegate::emojiKeyboardDidSelectEmoji(EmojiKeyboard&, const EmojiKeyboardItem&,
                                                        size_t) {}
void EmojiKeyboardDelegate::emojiKeyboardDidTapDelete(EmojiKeyboard&) {}
void EmojiKeyboardDelegate::emojiKeyboardDidTapSend(EmojiKeyboard&) {}

namespace {

constexpr Color kEmojiKeyboardBackground = Color::hex(0xF4F4F6);
constexpr Color kEmojiKeyboardSendColor = Color::hex(0x6137E7);
constexpr double kEmojiKeyboardSendWidth = 64;
constexpr double kEmojiKeyboardEmojiSize = 28;

// The delete key: a left-pointing key cap with a cross, drawn.
class EmojiDeleteKey final : public Button {
 public:
  EmojiDeleteKey() { setAccessibilityLabel("删除"); }

  // The outline runs clockwise from the tip at the middle of the left edge, and the slanted part
  // takes the first 8 of the 26 points of width. Everything is placed from the centre of the
  // bounds, so the cap keeps its size whatever the size of the key.
  void draw(GraphicsContext& context, const Rect& rect) const override {
    (void)rect;
    const Rect b = bounds();
    const double w = 26;
    const double h = 18;
    const double x = b.midX() - w / 2;
    const double y = b.midY() - h / 2;
    const Color ink = isHighlighted() ? Color::fromWhite(0.55) : Color::fromWhite(0.3);
    context.setStrokeColor(ink);
    context.setLineWidth(1.5);
    context.setLineCap(LineCap::Round);
    context.beginPath();
    context.moveTo({x, y + h / 2});
    context.lineTo({x + 8, y});
    context.lineTo({x + w, y});
    context.lineTo({x + w, y + h});
    context.lineTo({x + 8, y + h});
    context.closePath();
    context.strokePath();
    // The cross is centred on the square-cornered part of the cap, not on the whole shape: 8 + (26
    // - 8) / 2 puts it 17 points from the tip, where the middle of the cap would be 13.
    const double cx = x + 8 + (w - 8) / 2;
    const double cy = y + h / 2;
    const double arm = 3.5;
    context.beginPath();
    context.moveTo({cx - arm, cy - arm});
    context.lineTo({cx + arm, cy + arm});
    context.moveTo({cx + arm, cy - arm});
    context.lineTo({cx - arm, cy + arm});
    context.strokePath();
  }
};

}  // namespace

// Follows the pages as they scroll.
class EmojiKeyboard::PagesListener final : public ScrollViewDelegate {
 public:
  explicit PagesListener(EmojiKeyboard* keyboard) : keyboard_(keyboard) {}
  void scrollViewDidScroll(ScrollView&) override {
    if (keyboard_) keyboard_->pageDidScroll();
  }
  EmojiKeyboard* keyboard_;
};

EmojiKeyboard::EmojiKeyboard(std::vector<EmojiKeyboardItem> emojis)
    : View(Rect(0, 0, 0, preferredHeight())), emojis_(std::move(emojis)) {
  setDebugName("emoji keyboard");
  setBackgroundColor(kEmojiKeyboardBackground);

  pages_ = std::make_shared<ScrollView>();
  pages_->setPagingEnabled(true);
  pages_->setShowsHorizontalScrollIndicator(false);
  pages_->setShowsVerticalScrollIndicator(false);
  pages_->setScrollsToTop(false);
  // The listener calls pageDidScroll, which dereferences pageControl_, so nothing here may scroll
  // the pages until the page control below has been made.
  pagesListener_ = std::make_shared<PagesListener>(this);
  pages_->setDelegate(pagesListener_);
  addSubview(pages_);

  pageControl_ = std::make_shared<PageControl>();
  pageControl_->setPageIndicatorTintColor(Color::fromWhite(0.8));
  pageControl_->setCurrentPageIndicatorTintColor(Color::fromWhite(0.5));
  // weak_from_this() is still empty while the constructor runs, so this handler captures plain
  // this. It acts only while the control is a direct child of this keyboard, since pageControl()
  // and sendKey() share the controls with outside owners that may keep or move them.
  pageControl_->addTarget(ControlEvents::ValueChanged, [this](Control& sender) {
    if (sender.superview() == this) showPage(pageControl_->currentPage());
  });
  addSubview(pageControl_);

  sendKey_ = std::make_shared<Button>();
  sendKey_->setTitle(sendTitle_, ControlState::Normal);
  sendKey_->setTitleColor(Color::white(), ControlState::Normal);
  sendKey_->setBackgroundColor(kEmojiKeyboardSendColor);
  sendKey_->titleLabel()->setFont(Font::systemFont(15, FontWeight::Medium));
  sendKey_->addTarget(ControlEvents::TouchUpInside, [this](Control& sender) {
    if (sender.superview() == this) tapSend();
  });
  addSubview(sendKey_);
}

double EmojiKeyboard::preferredHeight() {
  return Keyboard::systemKeyboardHeight(KeyboardType::Default, InterfaceOrientation::Portrait);
}

void EmojiKeyboard::setEmojis(std::vector<EmojiKeyboardItem> emojis) {
  emojis_ = std::move(emojis);
  // No real width equals -1, so the next layout rebuilds the keys even when the new list is as
  // long as the old one. Until then the old keys stay up, which is why tapEmoji checks its index.
  builtWidth_ = -1;
  setNeedsLayout();
}

void EmojiKeyboard::setSendTitle(std::string title) {
  sendTitle_ = std::move(title);
  sendKey_->setTitle(sendTitle_, ControlState::Normal);
}

int EmojiKeyboard::columnCount() const {
  // As many columns as fit at 46 points or more, and at least one: a width of 375 gives 8.
  // rebuildKeys then stretches them to fill the width, here to 46.875 points each.
  return std::max(1, static_cast<int>(std::floor(bounds().width() / kKeyWidth)));
}

int EmojiKeyboard::emojisPerPage() const {
  // The last place of every page holds the delete key.
  return std::max(1, columnCount() * kRowCount - 1);
}

int EmojiKeyboard::pageCount() const {
  const int perPage = emojisPerPage();
  const int n = static_cast<int>(emojis_.size());
  // Rounds up: 50 emoji at 23 a page give (50 + 22) / 23 = 3 pages. An empty list still has one
  // page, holding just its delete key.
  return std::max(1, (n + perPage - 1) / perPage);
}

int EmojiKeyboard::currentPage() const {
  const double width = pages_->bounds().width();
  if (width <= 0) return 0;
  // Rounds to the nearest page, so the indicator changes halfway through a swipe: at width 375, an
  // offset of 600 is 1.6 pages and counts as page 2. The clamp covers offsets beyond either end.
  const int page = static_cast<int>(std::lround(pages_->contentOffset().x / width));
  return std::clamp(page, 0, pageCount() - 1);
}

void EmojiKeyboard::showPage(int page) {
  // A pending layout has to run first, since both the clamp and the offset depend on the current
  // width and list.
  layoutIfNeeded();
  page = std::clamp(page, 0, pageCount() - 1);
  pages_->setContentOffset({page * pages_->bounds().width(), 0});
  // Updates the indicator directly, so it is right even if setting the offset brings no scroll
  // callback.
  pageDidScroll();
}

void EmojiKeyboard::pageDidScroll() {
  pageControl_->setCurrentPage(currentPage());
}

void EmojiKeyboard::tapEmoji(size_t index) {
  if (index >= emojis_.size()) return;
  // Holds the keyboard until the method returns, since the delegate may drop its last other owner
  // during the call and *this is passed to it. The other two tap methods do the same.
  const auto keep = weak_from_this().lock();
  // Kept: the delegate may change the list.
  const EmojiKeyboardItem emoji = emojis_[index];
  SystemSound::shared().play(kInputClickSoundId);
  if (auto d = delegate()) d->emojiKeyboardDidSelectEmoji(*this, emoji, index);
}

void EmojiKeyboard::tapDelete() {
  const auto keep = weak_from_this().lock();
  SystemSound::shared().play(kInputClickSoundId);
  if (auto d = delegate()) d->emojiKeyboardDidTapDelete(*this);
}

void EmojiKeyboard::tapSend() {
  const auto keep = weak_from_this().lock();
  if (auto d = delegate()) d->emojiKeyboardDidTapSend(*this);
}

void EmojiKeyboard::rebuildKeys() {
  // The scroll view shares ownership of the keys, so clearing the vectors alone would leave the
  // old keys on the pages.
  for (const auto& key : emojiKeys_) key->removeFromSuperview();
  for (const auto& key : deleteKeys_) key->removeFromSuperview();
  emojiKeys_.clear();
  deleteKeys_.clear();

  const Rect area = pages_->bounds();
  const int columns = columnCount();
  const int perPage = emojisPerPage();
  const int pages = pageCount();
  const double keyWidth = area.width() / columns;
  const double keyHeight = area.height() / kRowCount;
  // Turns a page and a slot, counted row by row, into a frame in content coordinates. With 8
  // columns and 23 emoji a page, emoji 33 is slot 10 of page 1, so it lands in row 1, column 2,
  // one page width to the right.
  auto place = [&](int page, int slot) {
    const int row = slot / columns;
    const int column = slot % columns;
    return Rect(page * area.width() + column * keyWidth, row * keyHeight, keyWidth, keyHeight);
  };
  for (size_t i = 0; i < emojis_.size(); ++i) {
    const int page = static_cast<int>(i) / perPage;
    const int slot = static_cast<int>(i) % perPage;
    auto key = std::make_shared<Button>(place(page, slot));
    key->setTitle(emojis_[i].shown, ControlState::Normal);
    key->titleLabel()->setFont(Font::systemFont(kEmojiKeyboardEmojiSize));
    // Monochrome emoji fonts draw in the title colour.
    key->setTitleColor(Color::fromWhite(0.25), ControlState::Normal);
    key->setAccessibilityLabel(emojis_[i].backing);
    // The keyboard owns the key and the key owns this handler, so a strong capture of the keyboard
    // would be a cycle that keeps both alive. The handler stores the index, not the item, so it
    // matches the list only as it was when the keys were built.
    key->addTarget(ControlEvents::TouchUpInside,
                   bindWeak(this, [i](EmojiKeyboard& self, Control&) { self.tapEmoji(i); }));
    pages_->addSubview(key);
    emojiKeys_.push_back(key);
  }
  for (int page = 0; page < pages; ++page) {
    auto key = std::make_shared<EmojiDeleteKey>();
    // The last slot, bottom right, is the one emojisPerPage leaves free, so it stays in the same
    // place even on a page that is partly filled.
    key->setFrame(place(page, columns * kRowCount - 1));
    key->addTarget(ControlEvents::TouchUpInside,
                   bindWeak(this, [](EmojiKeyboard& self, Control&) { self.tapDelete(); }));
    pages_->addSubview(key);
    deleteKeys_.push_back(key);
  }
  pages_->setContentSize({pages * area.width(), area.height()});
  pageControl_->setNumberOfPages(pages);
}

void EmojiKeyboard::layoutSubviews() {
  View::layoutSubviews();
  const Rect b = bounds();
  const double gridHeight = std::max(0.0, b.height() - kBottomBarHeight);
  // Must be read before the frame changes, because the offset still belongs to the old page width.
  // Page 2 at width 375 is offset 750; read against a new width of 812 it would round to page 1.
  const int page = currentPage();
  pages_->setFrame({0, 0, b.width(), gridHeight});
  const double barY = gridHeight;
  sendKey_->setFrame(
      {b.width() - kEmojiKeyboardSendWidth, barY, kEmojiKeyboardSendWidth, kBottomBarHeight});
  // Leaves the send key's width free on the left as well, so the indicator is centred in the whole
  // bar. At width 375 it starts at 64 and is 247 wide.
  pageControl_->setFrame({kEmojiKeyboardSendWidth, barY,
                          std::max(0.0, b.width() - 2 * kEmojiKeyboardSendWidth),
                          kBottomBarHeight});
  if (b.width() != builtWidth_ || emojiKeys_.size() != emojis_.size()) {
    builtWidth_ = b.width();
    rebuildKeys();
    pages_->setContentOffset({std::clamp(page, 0, pageCount() - 1) * b.width(), 0});
  }
  pageDidScroll();
}

}  // namespace platform
