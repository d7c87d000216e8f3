#ifndef PLATFORM_UI_TABBARBUTTON_H_
#define PLATFORM_UI_TABBARBUTTON_H_
// One tab of a tab bar: the item's image above its title, and its badge.
// A tap sends TouchUpInside, which the tab bar turns into a selection.
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

class ImageView;
class Label;

class TabBarButton : public Control {
 public:
  TabBarButton();

  // What the button shows; the colours are already resolved for the state.
  struct Content {
    std::string title;
    ImageRef image;
    // Draws a template image in this colour.
    Color tint;
    Color titleColor;
    Font titleFont;
    std::optional<std::string> badge;
  };
  void setContent(const Content& content);

  std::shared_ptr<ImageView> imageView() const { return imageView_; }
  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
  // Hidden when the item has no badge.
  std::shared_ptr<Label> badgeLabel() const { return badgeLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Label> badgeLabel_;
};

}  // namespace platform

#endif  // PLATFORM_UI_TABBARBUTTON_H_
