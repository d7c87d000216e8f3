/*
 * Builds and lays out the overlay of the progress HUD: a dark panel with either a drawn icon or a
 * spinner, and a text under it. setContent picks which mark shows, whether touches are taken and
 * what the text is, then requests a layout. layoutSubviews measures the mark and the text, sizes
 * the panel around them and centres it in the space above the keyboard.
 */
#include "platform/ui/HudView.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kIconSide = 28;
constexpr double kPadding = 12;
constexpr double kIconTextGap = 8;

// The white mark of a transient text, drawn as lines.
class HudIconView final : public View {
 public:
  explicit HudIconView(ProgressHUD::Kind kind)
      : View(Rect{0, 0, kIconSide, kIconSide}), kind_(kind) {
    setUserInteractionEnabled(false);
  }
  void setKind(ProgressHUD::Kind kind) {
    kind_ = kind;
    setNeedsDisplay();
  }

  void draw(GraphicsContext& context, const Rect& rect) const override {
    (void)rect;
    // The inset keeps the 2-wide strokes inside the view. From a side of 28 it leaves a square
    // from 2 to 26, and the marks below are placed relative to that.
    const Rect b = bounds().insetBy(2, 2);
    context.setStrokeColor(Color::white());
    context.setFillColor(Color::white());
    context.setLineWidth(2);
    context.setLineCap(LineCap::Round);
    context.setLineJoin(LineJoin::Round);
    context.beginPath();
    switch (kind_) {
      case ProgressHUD::Kind::Error:
        context.moveTo({b.minX() + 4, b.minY() + 4});
        context.lineTo({b.maxX() - 4, b.maxY() - 4});
        context.moveTo({b.maxX() - 4, b.minY() + 4});
        context.lineTo({b.minX() + 4, b.maxY() - 4});
        context.strokePath();
        break;
      case ProgressHUD::Kind::Success:
        // The tick runs from (4, 14) down to (11.6, 22) and up to (24, 6).
        context.moveTo({b.minX() + 2, b.midY()});
        context.lineTo({b.minX() + b.width() * 0.4, b.maxY() - 4});
        context.lineTo({b.maxX() - 2, b.minY() + 4});
        context.strokePath();
        break;
      case ProgressHUD::Kind::Info:
        context.addEllipse(b);
        context.strokePath();
        // The ring and the stem are separate paths; the dot above the stem is a plain filled
        // square.
        context.beginPath();
        context.moveTo({b.midX(), b.midY() - 1});
        context.lineTo({b.midX(), b.maxY() - 6});
        context.strokePath();
        context.fillRect({b.midX() - 1, b.minY() + 5, 2, 2});
        break;
      // The loading kinds draw nothing here, as the spinner stands in for the icon.
      case ProgressHUD::Kind::Status:
      case ProgressHUD::Kind::Loading: break;
    }
  }

 private:
  ProgressHUD::Kind kind_;
};

// Status counts as loading too: it shows the spinner and blocks touches just as Loading does.
bool isLoading(ProgressHUD::Kind kind) {
  return kind == ProgressHUD::Kind::Status || kind == ProgressHUD::Kind::Loading;
}

}  // namespace

HudView::HudView(const Rect& frame) : View(frame) {
  setDebugName("progress HUD");
  setBackgroundColor(Color::clear());
  setOpaque(false);
  // The overlay follows size changes of its superview, so it goes on covering it.
  setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);

  panel_ = std::make_shared<View>();
  panel_->setBackgroundColor(Color::black().withAlpha(0.8));
  panel_->setCornerRadius(14);
  panel_->setMasksToBounds(true);
  addSubview(panel_);

  icon_ = std::make_shared<HudIconView>(ProgressHUD::Kind::Error);
  panel_->addSubview(icon_);
  spinner_ = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::WhiteLarge);
  panel_->addSubview(spinner_);
  label_ = std::make_shared<Label>();
  label_->setTextColor(Color::white());
  label_->setFont(Font::systemFont(15));
  label_->setTextAlignment(TextAlignment::Center);
  label_->setNumberOfLines(0);
  label_->setLineBreakMode(LineBreakMode::WordWrapping);
  panel_->addSubview(label_);
}

const std::string& HudView::text() const {
  return label_->text();
}

void HudView::setContent(ProgressHUD::Kind kind, const std::string& text) {
  kind_ = kind;
  label_->setText(text);
  const bool loading = isLoading(kind);
  // Only the loading overlay takes the window's touches.
  setUserInteractionEnabled(loading);
  icon_->setHidden(loading);
  // The cast holds because the constructor creates icon_ as a HudIconView and nothing here
  // replaces it; iconView hands it out as a plain View.
  static_cast<HudIconView&>(*icon_).setKind(kind);
  if (loading)
    spinner_->startAnimating();
  else
    spinner_->stopAnimating();
  // A new text or mark can change the panel's size, so the frames have to be worked out again.
  setNeedsLayout();
}

void HudView::layoutSubviews() {
  View::layoutSubviews();
  const bool loading = isLoading(kind_);
  const bool hasText = !label_->text().empty();
  const Size markSize = loading ? spinner_->sizeThatFits({}) : Size{kIconSide, kIconSide};
  Size textSize;
  if (hasText) {
    textSize = label_->sizeThatFits({kMaximumTextWidth, 0});
    // Rounds up so that a fractional measurement does not leave the label slightly too small for
    // its text; the width stays within the maximum.
    textSize = {std::ceil(std::min(textSize.width, kMaximumTextWidth)), std::ceil(textSize.height)};
  }
  const double contentWidth = std::max(markSize.width, textSize.width);
  const double contentHeight = markSize.height + (hasText ? kIconTextGap + textSize.height : 0);
  // An icon without text needs 28 + 24 = 52, so the minimum of 100 applies. With a text 150 wide
  // the panel becomes 174 wide.
  const double width = std::max(kMinimumPanelSide, contentWidth + 2 * kPadding);
  const double height = std::max(kMinimumPanelSide, contentHeight + 2 * kPadding);

  const Rect b = bounds();
  double free = b.height();
  if (Keyboard::shared().isVisible()) {
    // The keyboard's frame has to be in this view's coordinates before its top edge can limit the
    // free height. The clamp covers a keyboard that starts above or below the bounds.
    const Rect keyboard = convertRectFrom(Keyboard::shared().frame(), nullptr);
    free = std::clamp(keyboard.y(), 0.0, b.height());
  }
  // With 264 free above the keyboard, a panel 100 high sits at y = 82. A panel taller than the
  // free space is held at the top edge instead of moving off it.
  panel_->setFrame({std::round((b.width() - width) / 2),
                    std::round(std::max(0.0, (free - height) / 2)), width, height});
  // Centres mark and text as one block: a 28 mark, the gap of 8 and a 20-high text make 56, so in
  // a panel of 100 the mark starts at 22 and the label at 58.
  const double top = (height - contentHeight) / 2;
  const Rect mark{(width - markSize.width) / 2, top, markSize.width, markSize.height};
  icon_->setFrame(mark);
  spinner_->setFrame(mark);
  label_->setHidden(!hasText);
  label_->setFrame(
      {(width - textSize.width) / 2, mark.maxY() + kIconTextGap, textSize.width, textSize.height});
}

}  // namespace platform
