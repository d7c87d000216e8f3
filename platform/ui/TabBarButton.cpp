/*
 * Shows one tab's content in three subviews: an image, a title and a badge. setContent copies
 * resolved values into them and asks for layout, since the image size and badge text affect the
 * frames that layoutSubviews computes. The button picks no colours by state itself; whoever fills
 * in Content does that.
 */
#include "platform/ui/TabBarButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double kImageSide = 30;
constexpr double kTitleHeight = 14;
constexpr double kTop = 4;
}  // namespace

TabBarButton::TabBarButton() {
  imageView_ = std::make_shared<ImageView>();
  imageView_->setContentMode(ContentMode::Center);
  addSubview(imageView_);
  titleLabel_ = std::make_shared<Label>();
  titleLabel_->setTextAlignment(TextAlignment::Center);
  addSubview(titleLabel_);
  badgeLabel_ = std::make_shared<Label>();
  badgeLabel_->setTextAlignment(TextAlignment::Center);
  badgeLabel_->setFont(Font::systemFont(12));
  badgeLabel_->setTextColor(Color::white());
  badgeLabel_->setBackgroundColor(Color::rgb255(255, 59, 48));
  badgeLabel_->setMasksToBounds(true);
  badgeLabel_->setHidden(true);
  addSubview(badgeLabel_);
}

void TabBarButton::setContent(const Content& content) {
  ImageRef image = content.image;
  // Tab images without a mode of their own are templates, drawn in the tint.
  if (image && image->renderingMode() == ImageRenderingMode::Automatic)
    image = image->withRenderingMode(ImageRenderingMode::AlwaysTemplate);
  imageView_->setImage(image);
  imageView_->setTintColor(content.tint);
  titleLabel_->setText(content.title);
  titleLabel_->setTextColor(content.titleColor);
  titleLabel_->setFont(content.titleFont);
  setAccessibilityLabel(content.title);
  // Only an unset badge is hidden; one set to an empty string still shows.
  badgeLabel_->setHidden(!content.badge);
  badgeLabel_->setText(content.badge.value_or(std::string()));
  setNeedsLayout();
}

void TabBarButton::layoutSubviews() {
  const double width = bounds().width();
  // An image wider than 30 points is scaled down to fit; others keep their own size, centred. Only
  // the width is checked.
  imageView_->setContentMode(imageView_->image() && imageView_->image()->size().width > kImageSide
                                 ? ContentMode::ScaleAspectFit
                                 : ContentMode::Center);
  const Rect imageFrame((width - kImageSide) / 2, kTop, kImageSide, kImageSide);
  imageView_->setFrame(imageFrame);
  // The image spans y 4 to 34 and the title 35 to 49, which exactly fills a 49 point high button.
  titleLabel_->setFrame(Rect(0, imageFrame.maxY() + 1, width, kTitleHeight));
  const Size badge = badgeLabel_->sizeThatFits(Size(100, 18));
  // Text 20 points wide gives a badge of 30. Up to 8 points it stays at 18, as wide as it is high,
  // and the radius of 9 makes it a circle.
  const double badgeWidth = std::max(18.0, badge.width + 10);
  badgeLabel_->setFrame(Rect(imageFrame.midX() + 6, kTop - 2, badgeWidth, 18));
  badgeLabel_->setCornerRadius(9);
}

}  // namespace platform
