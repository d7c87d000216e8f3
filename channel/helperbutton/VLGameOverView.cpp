/*
 * Builds a translucent cover with a centred white box holding a heading and a wrapped message. The
 * factory constructs the view and then fills it, so callers go through it to get a complete cover.
 */
#include "channel/helperbutton/VLGameOverView.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ParagraphStyle.h"

namespace channel {

namespace {
constexpr double kGameOverBoxSide = 300;
}

std::shared_ptr<VLGameOverView> VLGameOverView::initWithFrame(const platform::Rect& frame) {
  auto view = std::make_shared<VLGameOverView>(frame);
  // The constructor adds no subviews; without this call the cover would be empty.
  view->_initUI();
  return view;
}

VLGameOverView::VLGameOverView(const platform::Rect& frame) : View(frame) {}

void VLGameOverView::_initUI() {
  using namespace platform;
  setBackgroundColor(Color(0, 0, 0, 0.2));
  setAccessibilityIdentifier("VLGameOverView");

  auto box = std::make_shared<View>(Rect(0, 0, kGameOverBoxSide, kGameOverBoxSide));
  box->setCenter(Point(bounds().width() / 2, bounds().height() / 2));
  box->setBackgroundColor(Color::white());
  box->setCornerRadius(8);
  box->setClipsToBounds(true);
  addSubview(box);

  auto title = std::make_shared<Label>();
  title->setText(kTitle);
  title->setFont(Font::systemFont(18));
  title->setTextColor(Color::black());
  title->sizeToFit();
  const Size titleSize = title->frame().size;
  // 150 is half the box side, so a title 90 wide starts at 105 and is centred.
  title->setFrame(Rect(150 - titleSize.width / 2, 15, titleSize.width, titleSize.height));
  box->addSubview(title);

  auto message = std::make_shared<Label>(Rect(25, 100, 250, 100));
  message->setText(kMessage);
  message->setFont(Font::systemFont(16));
  message->setTextColor(Color(1, 0, 0));
  // Zero lifts the line limit, letting the long message wrap within its 250-point width.
  message->setNumberOfLines(0);
  message->setTextAlignment(TextAlignment::Center);
  box->addSubview(message);
}

}  // namespace channel
