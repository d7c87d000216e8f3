/*
 * Builds the shared pieces of the step panels and takes a finished panel down again. The factories
 * return new, unparented views without frames, so the calling panel lays them out and adds them.
 * The form builder combines the panel styling with a title, which it places itself.
 */
#include "channel/ui/StepPanelParts.h"

#include "channel/ui/VLFieldPadding.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace channel {

std::shared_ptr<platform::TextField> makeStepField(const std::string& placeholder,
                                                   const std::string& id) {
  auto field = std::make_shared<platform::TextField>();
  field->setPlaceholder(placeholder);
  field->setFont(platform::Font::systemFont(15));
  field->setTextColor(platform::Color::hex(0x333333));
  field->setBackgroundColor(platform::Color::hex(0xF2F3F1));
  field->setCornerRadius(4);
  setFieldLeftPadding(*field);
  field->setAccessibilityIdentifier(id);
  return field;
}

std::shared_ptr<platform::Button> makeStepButton(const std::string& title, const std::string& id,
                                                 bool primary) {
  auto button = std::make_shared<platform::Button>();
  button->setTitle(title, platform::ControlState::Normal);
  // Primary buttons are white on a filled colour; the others are grey on white, the same white as
  // the panel behind them.
  button->setTitleColor(primary ? platform::Color::white() : platform::Color::hex(0x666666),
                        platform::ControlState::Normal);
  button->setBackgroundColor(primary ? platform::Color::hex(0x6137E7) : platform::Color::white());
  button->setCornerRadius(4);
  button->setAccessibilityIdentifier(id);
  return button;
}

std::shared_ptr<platform::Label> makeStepTitle(const std::string& text) {
  auto label = std::make_shared<platform::Label>();
  label->setText(text);
  label->setFont(platform::Font::boldSystemFont(17));
  label->setTextColor(platform::Color::hex(0x333333));
  label->setTextAlignment(platform::TextAlignment::Center);
  return label;
}

void styleStepPanel(platform::View& panel, const std::string& id) {
  panel.setBackgroundColor(platform::Color::white());
  panel.setAccessibilityIdentifier(id);
}

void buildStepForm(platform::View& panel, const std::string& id, const std::string& title) {
  styleStepPanel(panel, id);
  auto label = makeStepTitle(title);
  // Fixed coordinates: the title spans 16 to 40 from the panel's top, so a form's own content
  // belongs below 40. The centred text lines up with the panel's middle only if the panel is 300
  // wide.
  label->setFrame(platform::Rect(0, 16, 300, 24));
  panel.addSubview(label);
}

std::shared_ptr<platform::Button> makeStepCloseButton(const std::string& id) {
  auto button = makeStepButton("关闭", id, false);
  // Without the border the white button would have no visible edge on a white panel.
  button->setBorderWidth(1);
  button->setBorderColor(platform::Color::hex(0x999999));
  return button;
}

void removeStepPanel(platform::View& panel, bool onCover) {
  // The cover is reached through the panel's superview, so it has to go first; once the panel is
  // detached that link is gone. A panel with no superview skips this step.
  if (onCover && panel.superview()) panel.superview()->removeFromSuperview();
  panel.removeFromSuperview();
}

}  // namespace channel
