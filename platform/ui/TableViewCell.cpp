/*
 * Builds and arranges the contents of one table row: a content view, lazily made labels and image
 * view, backgrounds, an accessory at the right and a separator line. Setters store their value and
 * either swap subviews at once or ask for a layout, and layoutSubviews then sets the frames. It
 * places the accessory first, because that decides how wide the content view is, and the standard
 * labels are arranged inside what remains. Selection and highlighting take another path: both
 * flags feed updateBackgrounds, which shows or hides the background without a layout pass.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace platform {

namespace {

constexpr double kDefaultHeight = 44;
constexpr double kMargin = 15;
constexpr double kAccessoryGap = 11;
const Color kSelectionGrey = Color::rgb255(209, 209, 214);
const Color kDetailGrey = Color::rgb255(142, 142, 147);

// The platform draws these glyph-like indicators; a label with the glyph
// keeps them visible in snapshots without any picture.
std::shared_ptr<View> makeStandardAccessory(TableViewCellAccessoryType type) {
  std::string glyph;
  double size = 17;
  switch (type) {
    case TableViewCellAccessoryType::None: return nullptr;
    case TableViewCellAccessoryType::DisclosureIndicator:
      glyph = "›";
      size = 24;
      break;
    case TableViewCellAccessoryType::Checkmark: glyph = "✓"; break;
    case TableViewCellAccessoryType::DetailButton:
      glyph = "ⓘ";
      size = 22;
      break;
    case TableViewCellAccessoryType::DetailDisclosureButton:
      glyph = "ⓘ ›";
      size = 22;
      break;
  }
  auto label = std::make_shared<Label>();
  label->setText(glyph);
  label->setFont(Font::systemFont(size));
  label->setTextColor(type == TableViewCellAccessoryType::DisclosureIndicator
                          ? Color::rgb255(199, 199, 204)
                          : Color::rgb255(0, 122, 255));
  label->sizeToFit();
  return label;
}

}  // namespace

// The starting frame gives the content view a real size before the first layout. The separator
// stays hidden until configureSeparator decides about it, and takes no touches.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, kDefaultHeight}),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)) {
  setBackgroundColor(Color::white());
  contentView_ = std::make_shared<View>(bounds());
  addSubview(contentView_);
  separator_ = std::make_shared<View>();
  separator_->setHidden(true);
  separator_->setUserInteractionEnabled(false);
  addSubview(separator_);
}

TableViewCell::~TableViewCell() = default;

// The label is added without a frame, so the layout requested here is what gives it one. Later
// calls return the same label.
std::shared_ptr<Label> TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = std::make_shared<Label>();
    textLabel_->setFont(Font::systemFont(style_ == TableViewCellStyle::Value2 ? 12 : 17));
    if (style_ == TableViewCellStyle::Value2) {
      textLabel_->setTextColor(Color::rgb255(0, 122, 255));
      textLabel_->setTextAlignment(TextAlignment::Right);
    }
    contentView_->addSubview(textLabel_);
    setNeedsLayout();
  }
  return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
  if (style_ == TableViewCellStyle::Default) return nullptr;
  if (!detailTextLabel_) {
    detailTextLabel_ = std::make_shared<Label>();
    switch (style_) {
      case TableViewCellStyle::Subtitle: detailTextLabel_->setFont(Font::systemFont(12)); break;
      case TableViewCellStyle::Value1:
        detailTextLabel_->setFont(Font::systemFont(17));
        detailTextLabel_->setTextColor(kDetailGrey);
        detailTextLabel_->setTextAlignment(TextAlignment::Right);
        break;
      // Value2 ends up here, since the Default style has already returned nullptr above.
      default: detailTextLabel_->setFont(Font::systemFont(12)); break;
    }
    contentView_->addSubview(detailTextLabel_);
    setNeedsLayout();
  }
  return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
  if (!imageView_) {
    imageView_ = std::make_shared<ImageView>();
    contentView_->addSubview(imageView_);
    setNeedsLayout();
  }
  return imageView_;
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (view == backgroundView_) return;
  if (backgroundView_) backgroundView_->removeFromSuperview();
  backgroundView_ = std::move(view);
  // Index 0 keeps this view behind everything else, including a selected background that is
  // already installed.
  if (backgroundView_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (view == selectedBackgroundView_) return;
  if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
  selectedBackgroundView_ = std::move(view);
  updateBackgrounds();
  setNeedsLayout();
}

// None suppresses the selected background; the other styles all look the same here.
void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
  selectionStyle_ = style;
  updateBackgrounds();
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  if (type == accessoryType_) return;
  accessoryType_ = type;
  rebuildStandardAccessory();
}

// Setting nullptr brings back the indicator of accessoryType_, which is remembered while a custom
// view is shown.
void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  if (view == accessoryView_) return;
  if (accessoryView_) accessoryView_->removeFromSuperview();
  accessoryView_ = std::move(view);
  rebuildStandardAccessory();
}

// Drops the old indicator and installs whichever accessory now applies. The custom view wins, and
// no standard indicator is made while it is set; with type None and no custom view, nothing is
// installed.
void TableViewCell::rebuildStandardAccessory() {
  if (standardAccessory_) {
    standardAccessory_->removeFromSuperview();
    standardAccessory_.reset();
  }
  if (accessoryView_)
    insertSubviewAbove(accessoryView_, contentView_);
  else if ((standardAccessory_ = makeStandardAccessory(accessoryType_)))
    insertSubviewAbove(standardAccessory_, contentView_);
  setNeedsLayout();
}

std::shared_ptr<View> TableViewCell::currentAccessoryView() const {
  return accessoryView_ ? accessoryView_ : standardAccessory_;
}

void TableViewCell::setSelected(bool selected, bool /*animated*/) {
  selected_ = selected;
  updateBackgrounds();
}

void TableViewCell::setHighlighted(bool highlighted, bool /*animated*/) {
  highlighted_ = highlighted;
  updateBackgrounds();
}

// Writes the flags directly instead of calling the virtual setters, so subclass overrides of those
// do not run. Text, image and accessory keep their old values, so whoever binds the next row must
// set them again.
void TableViewCell::prepareForReuse() {
  selected_ = false;
  highlighted_ = false;
  updateBackgrounds();
}

// Selected and highlighted are independent: clearing one leaves the background up while the other
// holds. A custom view stays installed and is merely hidden, whereas the grey default is made on
// first need and detached when not wanted, but kept for the next time.
void TableViewCell::updateBackgrounds() {
  const bool show =
      (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
  std::shared_ptr<View> wanted = selectedBackgroundView_;
  if (!wanted && show) {
    if (!defaultSelectedBackground_) {
      defaultSelectedBackground_ = std::make_shared<View>();
      defaultSelectedBackground_->setBackgroundColor(kSelectionGrey);
    }
    wanted = defaultSelectedBackground_;
  }
  if (defaultSelectedBackground_ && wanted != defaultSelectedBackground_)
    defaultSelectedBackground_->removeFromSuperview();
  if (!wanted) return;
  // Inserting just below the content view puts it above backgroundView_. The frame is set here
  // because a change of selection requests no layout.
  if (wanted->superview() != this) {
    wanted->setFrame(bounds());
    insertSubviewBelow(wanted, contentView_);
  }
  wanted->setHidden(!show);
}

void TableViewCell::configureSeparator(bool visible, const Color& color, const EdgeInsets& inset) {
  separator_->setHidden(!visible);
  separator_->setBackgroundColor(color);
  // The cell's own inset takes precedence over the table's. The result is stored for
  // layoutSubviews, so a changed separatorInset_ counts from the next call of this method.
  appliedSeparatorInset_ = separatorInset_.value_or(inset);
  setNeedsLayout();
}

void TableViewCell::layoutSubviews() {
  const Rect b = bounds();
  double contentWidth = b.width();
  if (auto accessory = currentAccessoryView()) {
    Size size = accessory->frame().size;
    // A standard indicator is measured afresh, while a custom accessory keeps the size its owner
    // gave it.
    if (accessory == standardAccessory_) size = accessory->sizeThatFits({});
    // In a 320 wide cell, an accessory 10 wide starts at 320 - 15 - 10 = 295, and the content view
    // becomes 295 - 11 = 284 wide.
    const double x = b.width() - kMargin - size.width;
    accessory->setFrame({x, (b.height() - size.height) / 2, size.width, size.height});
    contentWidth = std::max(0.0, x - kAccessoryGap);
  }
  contentView_->setFrame({0, 0, contentWidth, b.height()});
  if (backgroundView_) backgroundView_->setFrame(b);
  for (const auto& selectedView : {selectedBackgroundView_, defaultSelectedBackground_}) {
    if (selectedView) selectedView->setFrame(b);
  }
  // One device pixel: at scale 2 the line is 0.5 high and starts at 43.5 in a cell 44 high.
  const double line = 1 / Screen::main().scale();
  const EdgeInsets& inset = appliedSeparatorInset_;
  separator_->setFrame(
      {inset.left, b.height() - line, std::max(0.0, b.width() - inset.left - inset.right), line});
  bringSubviewToFront(separator_);
  layoutStandardViews(contentView_->bounds());
}

void TableViewCell::layoutStandardViews(const Rect& content) {
  double left = kMargin;
  // An image view without an image takes no room. With an image 20 wide, the text starts at 15 +
  // 20 + 15 = 50.
  if (imageView_ && imageView_->image()) {
    const Size size = imageView_->sizeThatFits({});
    imageView_->setFrame({kMargin, (content.height() - size.height) / 2, size.width, size.height});
    left = kMargin + size.width + kMargin;
  }
  const double right = content.width() - kMargin;
  const double width = std::max(0.0, right - left);
  // A detail label with empty text counts as absent, so in Subtitle the title is centred alone and
  // in Value1 it gets the detail's width.
  const bool hasDetail = detailTextLabel_ && !detailTextLabel_->text().empty();
  switch (style_) {
    case TableViewCellStyle::Default:
      if (textLabel_) textLabel_->setFrame({left, 0, width, content.height()});
      break;
    case TableViewCellStyle::Subtitle: {
      const double textHeight = textLabel_ ? textLabel_->sizeThatFits({width, 0}).height : 0;
      const double detailHeight = hasDetail ? detailTextLabel_->sizeThatFits({width, 0}).height : 0;
      // Centres the two lines as one block: heights of 20 and 14 in a content height of 44 give a
      // top of 5, with the detail at 25.
      const double top = (content.height() - textHeight - detailHeight) / 2;
      if (textLabel_) textLabel_->setFrame({left, top, width, textHeight});
      if (detailTextLabel_)
        detailTextLabel_->setFrame({left, top + textHeight, width, detailHeight});
      break;
    }
    case TableViewCellStyle::Value1: {
      // The detail gets its natural width first, up to all there is, and the title takes the rest
      // less a gap of 8. With content 284 wide, left is 15 and right 269; a detail 60 wide starts
      // at 209 and the title is 254 - 60 - 8 = 186 wide.
      const double detailWidth =
          hasDetail ? std::min(width, detailTextLabel_->sizeThatFits({}).width) : 0;
      if (detailTextLabel_)
        detailTextLabel_->setFrame({right - detailWidth, 0, detailWidth, content.height()});
      if (textLabel_)
        textLabel_->setFrame({left, 0, std::max(0.0, width - detailWidth - 8), content.height()});
      break;
    }
    case TableViewCellStyle::Value2: {
      // The title's right edge stays at 91 even when an image moves its left edge, so titles line
      // up between rows; the detail starts at 103.
      constexpr double kTitleColumn = 91;
      if (textLabel_) textLabel_->setFrame({left, 0, kTitleColumn - left, content.height()});
      if (detailTextLabel_)
        detailTextLabel_->setFrame(
            {kTitleColumn + 12, 0, std::max(0.0, right - kTitleColumn - 12), content.height()});
      break;
    }
  }
}

// Reads the subviews' frames as they stand and lays nothing out, so the answer depends on the last
// layout. Subviews ending at 30 and 52 give 52. The proposed height is ignored and the width is
// returned unchanged.
Size TableViewCell::sizeThatFits(Size size) const {
  double bottom = 0;
  for (const auto& sub : contentView_->subviews()) {
    if (!sub->isHidden()) bottom = std::max(bottom, sub->frame().maxY());
  }
  return {size.width, bottom > 0 ? bottom : kDefaultHeight};
}

}  // namespace platform
