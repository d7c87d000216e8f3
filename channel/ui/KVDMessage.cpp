/*
 * Builds a message panel in a view, sizes it around its text and hands it to the platform toast.
 * The text's width is measured first, then capped to the view, then the label is fitted, and only
 * then can the panel be sized and placed. Nothing is kept between calls.
 */
#include "channel/ui/KVDMessage.h"

#include "channel/ui/KVDWindowManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Toast.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <limits>

namespace channel {

namespace {

constexpr double kMessageFontSize = 16;
constexpr double kMessagePadding = 10;
constexpr double kMessageSideMargin = 40;

}  // namespace

void KVDMessage::showMessage(const std::optional<std::string>& text) {
  // The window may be null here; the other overload checks for that and shows nothing.
  showMessage(text, KVDWindowManager::topWindow());
}

void KVDMessage::showMessage(const std::optional<std::string>& text,
                             const std::shared_ptr<platform::View>& superView) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (!text || !superView) return;
  auto background = std::make_shared<platform::View>(platform::Rect());
  background->setBackgroundColor(platform::Color::black());
  background->setAlpha(1);
  background->setCornerRadius(5);
  background->setClipsToBounds(true);
  superView->addSubview(background);

  auto label = std::make_shared<platform::Label>(platform::Rect());
  label->setTextColor(platform::Color::white());
  label->setTextAlignment(platform::TextAlignment::Center);
  label->setBackgroundColor(platform::Color::clear());
  label->setFont(platform::Font::boldSystemFont(kMessageFontSize));
  label->setText(*text);

  const double viewWidth = superView->bounds().width();
  const double viewHeight = superView->bounds().height();
  const double lineHeight =
      platform::TextMeasurer::lineHeight(platform::Font::systemFont(kMessageFontSize));
  double labelWidth = getWidthWithText(*text, lineHeight, kMessageFontSize);
  // Wide text is capped and allowed to wrap: in a view 320 wide, a measured 400 becomes 280, with
  // as many lines as it needs.
  if (labelWidth > viewWidth - kMessageSideMargin) {
    labelWidth = viewWidth - kMessageSideMargin;
    label->setNumberOfLines(0);
  }
  // The zero height is only a placeholder that sizeToFit replaces, so the frame must be read after
  // that call.
  label->setFrame({kMessagePadding, kMessagePadding, labelWidth, 0});
  label->sizeToFit();
  background->addSubview(label);

  const auto fitted = label->frame().size;
  // The free height is split two to one: in a view 340 high with a label 20 high, 300 remains,
  // giving 200 above the panel and 100 below.
  background->setFrame({(viewWidth - fitted.width - 2 * kMessagePadding) * 0.5,
                        (viewHeight - fitted.height - 2 * kMessagePadding) / 3 * 2,
                        fitted.width + 2 * kMessagePadding, fitted.height + 2 * kMessagePadding});
  platform::Toast::showIn(superView, background, {}, platform::Toast::Stacking::Overlap);
}

double KVDMessage::getWidthWithText(const std::optional<std::string>& text, double height,
                                    double fontSize) {
  const std::string measured = text && !text->empty() ? *text : std::string("无");
  const auto font = platform::Font::systemFont(fontSize > 0 ? fontSize : 13);
  // A practically unbounded width keeps the text from wrapping while it is measured.
  const double limit = std::numeric_limits<float>::max();
  return platform::TextMeasurer::boundingRect(measured, font, {limit, height > 0 ? height : 0})
      .width();
}

}  // namespace channel
