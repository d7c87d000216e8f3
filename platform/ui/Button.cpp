/*
 * Shows content that depends on the control's state, laid out as background, image and title. Each
 * per-state setter stores its value in a map keyed by state and calls updateContent(), as does
 * stateDidChange(); that one method copies the current state's values into the label and image
 * views and asks for layout. layoutSubviews() then places the views through the overridable rect
 * methods. Sizing measures the title from the label itself, so updateContent() must have run
 * first. Touches are tested against the bounds adjusted by the touch insets.
 */
#include "platform/ui/Button.h"

#include "platform/ui/DisplayedText.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr Color kSystemTint = Color::rgb255(0, 122, 255);

// Tries the exact state, then Normal, and nothing in between: selected with highlighted does not
// pick up a value set for selected alone. The pointer refers into the map, so it must not outlive
// the entry.
template <class Map>
auto lookup(const Map& map, ControlState state) -> const typename Map::mapped_type* {
  if (auto it = map.find(state); it != map.end()) return &it->second;
  if (auto it = map.find(ControlState::Normal); it != map.end()) return &it->second;
  return nullptr;
}

// The value for `state` (falling back to normal) as an optional copy.
template <class Map>
std::optional<typename Map::mapped_type> copyFor(const Map& map, ControlState state) {
  const auto* v = lookup(map, state);
  return v ? std::optional<typename Map::mapped_type>(*v) : std::nullopt;
}

// An empty optional erases the entry instead of storing a blank, which lets lookup() fall back to
// Normal again.
template <class Map, class Value>
void store(Map& map, ControlState state, std::optional<Value> value) {
  if (value)
    map[state] = std::move(*value);
  else
    map.erase(state);
}

// For images null itself means no value, so the maps hold no null that would hide the Normal
// image.
template <class Map>
void storeImage(Map& map, ControlState state, ImageRef image) {
  if (image)
    map[state] = std::move(image);
  else
    map.erase(state);
}

}  // namespace

Button::Button() {
  build();
}

Button::Button(const Rect& frame) : Control(frame) {
  build();
}

// The type is set before build() runs, since build() reads it for the font size.
Button::Button(ButtonType type) : type_(type) {
  build();
}

Button::~Button() = default;

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) {
  return std::make_shared<Button>(type);
}

void Button::build() {
  backgroundView_ = std::make_shared<ImageView>();
  backgroundView_->setContentMode(ContentMode::ScaleToFill);
  imageView_ = std::make_shared<ImageView>();
  imageView_->setContentMode(ContentMode::Center);
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setFont(Font::systemFont(type_ == ButtonType::System ? 18 : 15));
  titleLabel_->setLineBreakMode(LineBreakMode::TruncatingMiddle);
  addSubview(backgroundView_);
  addSubview(imageView_);
  addSubview(titleLabel_);
  updateContent();
}

// ---- Per-state content ------------------------------------------------------------

void Button::setTitle(std::optional<std::string> title, ControlState state) {
  // The bounded text is what gets stored, so titleForState() gives that back and not the string
  // passed in.
  if (title) title = boundedForDisplay(*title);
  store(titles_, state, std::move(title));
  updateContent();
}

std::optional<std::string> Button::titleForState(ControlState state) const {
  return copyFor(titles_, state);
}

void Button::setAttributedTitle(std::optional<AttributedString> title, ControlState state) {
  if (title) title = boundedForDisplay(*title);
  store(attributedTitles_, state, std::move(title));
  updateContent();
}

std::optional<AttributedString> Button::attributedTitleForState(ControlState state) const {
  return copyFor(attributedTitles_, state);
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
  store(titleColors_, state, std::move(color));
  updateContent();
}

std::optional<Color> Button::titleColorForState(ControlState state) const {
  return copyFor(titleColors_, state);
}

void Button::setImage(ImageRef image, ControlState state) {
  storeImage(images_, state, std::move(image));
  updateContent();
}

ImageRef Button::imageForState(ControlState state) const {
  return copyFor(images_, state).value_or(nullptr);
}

void Button::setBackgroundImage(ImageRef image, ControlState state) {
  storeImage(backgroundImages_, state, std::move(image));
  updateContent();
}

ImageRef Button::backgroundImageForState(ControlState state) const {
  return copyFor(backgroundImages_, state).value_or(nullptr);
}

std::string Button::currentTitle() const {
  // An attributed title wins over a plain one, even when it comes from Normal and the plain one
  // was set for the current state.
  if (auto attributed = currentAttributedTitle()) return attributed->string();
  return titleForState(state()).value_or(std::string());
}

std::optional<AttributedString> Button::currentAttributedTitle() const {
  return attributedTitleForState(state());
}

// A colour set for the state or for Normal comes first, so a disabled button with a Normal colour
// does not turn grey. Without one, custom buttons use white; the other types use grey when
// disabled, else the tint colour or kSystemTint.
Color Button::currentTitleColor() const {
  if (auto c = titleColorForState(state())) return *c;
  if (type_ == ButtonType::Custom) return Color::white();
  if (!isEnabled()) return Color::fromWhite(0.6);
  return tintColor().value_or(kSystemTint);
}

ImageRef Button::currentImage() const {
  return imageForState(state());
}
ImageRef Button::currentBackgroundImage() const {
  return backgroundImageForState(state());
}

void Button::stateDidChange() {
  updateContent();
}

void Button::updateContent() {
  // build() creates the label last of the three views, so once it is set the image views exist
  // too.
  if (!titleLabel_) return;
  if (auto attributed = currentAttributedTitle()) {
    titleLabel_->setAttributedText(*attributed);
  } else {
    titleLabel_->setText(currentTitle());
    // The per-state title colour reaches plain titles only.
    titleLabel_->setTextColor(currentTitleColor());
  }
  titleLabel_->setHidden(currentTitle().empty());
  if (type_ == ButtonType::System) titleLabel_->setAlpha(isHighlighted() ? 0.2 : 1.0);
  const auto image = currentImage();
  // Setting it only on a difference leaves the image view alone when a state change keeps the same
  // image.
  if (imageView_->image() != image) imageView_->setImage(image);
  imageView_->setHidden(!image);
  const auto background = currentBackgroundImage();
  if (backgroundView_->image() != background) backgroundView_->setImage(background);
  backgroundView_->setHidden(!background);
  setNeedsLayout();
  noteChange();
}

// ---- Layout -----------------------------------------------------------------------

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  contentEdgeInsets_ = insets;
  setNeedsLayout();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
  titleEdgeInsets_ = insets;
  setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
  imageEdgeInsets_ = insets;
  setNeedsLayout();
}

void Button::setAdjustsImageWhenHighlighted(bool on) {
  adjustsImageWhenHighlighted_ = on;
}
void Button::setAdjustsImageWhenDisabled(bool on) {
  adjustsImageWhenDisabled_ = on;
}

Size Button::titleSize() const {
  if (currentTitle().empty()) return {};
  return titleLabel_->sizeThatFits({0, 0});
}

Size Button::imageSize() const {
  const auto image = currentImage();
  return image ? image->size() : Size{};
}

namespace {

struct Placement {
  Rect image;
  Rect title;
};

// Image then title side by side, aligned as a unit in `content`.
Placement place(const Rect& content, Size imageSize, Size titleSize, ContentHorizontalAlignment h,
                ContentVerticalAlignment v) {
  // Insets larger than the bounds would give a negative size, so it is held at 0.
  const double width = std::max(0.0, content.width());
  const double height = std::max(0.0, content.height());
  // The image takes its width first and the title gets what is left. In a width of 100, an image
  // of 30 and a title of 50 are centred from x = 10, with the title at 40; a title of 90 is cut to
  // 70 and the pair starts at 0.
  const double iw = std::min(imageSize.width, width);
  double tw = std::min(titleSize.width, std::max(0.0, width - iw));
  // Fill stretches the title alone; the image keeps its width.
  if (h == ContentHorizontalAlignment::Fill) tw = std::max(0.0, width - iw);
  const double total = iw + tw;
  double x = content.x();
  switch (h) {
    case ContentHorizontalAlignment::Center: x += (width - total) / 2; break;
    case ContentHorizontalAlignment::Right: x += width - total; break;
    case ContentHorizontalAlignment::Left:
    case ContentHorizontalAlignment::Fill: break;
  }
  // Image and title are placed vertically each on its own. In a height of 40, an item 20 high
  // lands 10 down when centred and 20 down at the bottom.
  const auto placeY = [&](double h0) {
    const double hh = v == ContentVerticalAlignment::Fill ? height : std::min(h0, height);
    switch (v) {
      case ContentVerticalAlignment::Top:
      case ContentVerticalAlignment::Fill: return std::pair{content.y(), hh};
      case ContentVerticalAlignment::Bottom: return std::pair{content.y() + height - hh, hh};
      case ContentVerticalAlignment::Center: break;
    }
    return std::pair{content.y() + (height - hh) / 2, hh};
  };
  const auto [iy, ih] = placeY(imageSize.height);
  const auto [ty, th] = placeY(titleSize.height);
  return {{x, iy, iw, ih}, {x + iw, ty, tw, th}};
}

}  // namespace

Rect Button::backgroundRectForBounds(const Rect& bounds) const {
  return bounds;
}

Rect Button::contentRectForBounds(const Rect& bounds) const {
  return bounds.inset(contentEdgeInsets_);
}

// Runs place() with the title's own insets and keeps only the title, so they do not move the
// image. In centred content with room to spare, a left inset of 10 shifts the title by 5, as the
// space it is centred in shrinks by 10.
Rect Button::titleRectForContentRect(const Rect& contentRect) const {
  return place(contentRect.inset(titleEdgeInsets_), imageSize(), titleSize(),
               contentHorizontalAlignment(), contentVerticalAlignment())
      .title;
}

Rect Button::imageRectForContentRect(const Rect& contentRect) const {
  return place(contentRect.inset(imageEdgeInsets_), imageSize(), titleSize(),
               contentHorizontalAlignment(), contentVerticalAlignment())
      .image;
}

void Button::layoutSubviews() {
  const Rect content = contentRectForBounds(bounds());
  backgroundView_->setFrame(backgroundRectForBounds(bounds()));
  // A missing image has no size, so sizing and the title's place leave it
  // no room, as for an image the platform cannot find. Its image view
  // still covers the image's part of the content, so the placeholder the
  // renderer draws over the view shows where the picture belongs.
  if (const auto image = currentImage(); image && image->isMissing()) {
    const Rect room = content.inset(imageEdgeInsets_);
    imageView_->setFrame(
        {room.origin, {std::max(0.0, room.width()), std::max(0.0, room.height())}});
  } else {
    imageView_->setFrame(imageRectForContentRect(content));
  }
  titleLabel_->setFrame(titleRectForContentRect(content));
  // Keep the order: background, image, title on top.
  sendSubviewToBack(backgroundView_);
  bringSubviewToFront(titleLabel_);
}

// The proposed size is ignored. An image of 20 by 20 and a title of 45.5 by 18, with content
// insets of 10 left and right, give 85.5 by 20, rounded up to 86 by 20. The title and image insets
// do not count.
Size Button::sizeThatFits(Size) const {
  const Size i = imageSize();
  const Size t = titleSize();
  double w = i.width + t.width;
  double h = std::max(i.height, t.height);
  if (w <= 0 && h <= 0) {
    w = 30;
    h = 34;  // the platform's empty button
  }
  w += contentEdgeInsets_.left + contentEdgeInsets_.right;
  h += contentEdgeInsets_.top + contentEdgeInsets_.bottom;
  // The background image sets a minimum size. It is compared after the content insets are added,
  // so they do not enlarge it.
  if (const auto background = currentBackgroundImage()) {
    w = std::max(w, background->size().width);
    h = std::max(h, background->size().height);
  }
  return {std::ceil(w), std::ceil(h)};
}

Size Button::intrinsicContentSize() const {
  return sizeThatFits({0, 0});
}

}  // namespace platform

namespace platform {

// With -12 on each edge, bounds of 44 by 44 at the origin become a rect of 68 by 68 starting at
// -12, -12.
Rect Button::touchRect() const {
  const Rect b = bounds();
  const EdgeInsets& i = touchInsets_;
  return {b.x() + i.left, b.y() + i.top, b.width() - i.left - i.right,
          b.height() - i.top - i.bottom};
}

bool Button::pointInside(Point p) const {
  // Without touch insets the decision stays with Control.
  if (touchInsets_ == EdgeInsets()) return Control::pointInside(p);
  return touchRect().contains(p);
}

}  // namespace platform
