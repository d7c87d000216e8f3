#ifndef PLATFORM_UI_BARBUTTONITEM_H_
#define PLATFORM_UI_BARBUTTONITEM_H_
// An item of a navigation bar: a title or an image that runs an action when
// tapped, or a custom view placed in the bar as it is (its own frame size).
// Title colours and fonts per state come from the item, else from the
// shared appearance (BarButtonItem::appearance()), else from the bar.
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAttributes.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class View;

enum class BarButtonItemStyle { Plain, Done };

class BarButtonItem : public std::enable_shared_from_this<BarButtonItem> {
 public:
  using Action = std::function<void(BarButtonItem& item)>;

  BarButtonItem() = default;
  BarButtonItem(const BarButtonItem&) = delete;
  BarButtonItem& operator=(const BarButtonItem&) = delete;
  static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style,
                                                  Action action);
  static std::shared_ptr<BarButtonItem> withImage(ImageRef image, BarButtonItemStyle style,
                                                  Action action);
  // The platform's initWithCustomView: the view takes its own touches.
  static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  ImageRef image() const { return image_; }
  void setImage(ImageRef image);
  std::shared_ptr<View> customView() const { return customView_; }
  void setCustomView(std::shared_ptr<View> view);
  BarButtonItemStyle style() const { return style_; }
  void setStyle(BarButtonItemStyle style);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  std::optional<Color> tintColor() const { return tintColor_; }
  void setTintColor(std::optional<Color> color);
  // Fixed width; 0 sizes the item to its content.
  double width() const { return width_; }
  void setWidth(double width);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  void setAction(Action action) { action_ = std::move(action); }
  // Runs the action as a tap on the item does.
  void performAction();

  void setTitleTextAttributes(const TextAttributes& attributes, ControlState state);
  std::optional<TextAttributes> titleTextAttributes(ControlState state) const;

  // Called after any change (the bar showing the item rebuilds it).
  [[nodiscard]] ObserverHandle observeChanges(std::function<void()> callback);

  // The appearance every item falls back to (the platform's appearance
  // proxy), kept in the application context: each context starts plain.
  struct Appearance {
    std::map<ControlState, TextAttributes> titleTextAttributes;
    void setTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
      titleTextAttributes[state] = attributes;
    }
  };
  static Appearance& appearance();

 private:
  void changed() { changes_.notify(); }

  std::string title_;
  ImageRef image_;
  std::shared_ptr<View> customView_;
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
  bool enabled_ = true;
  std::optional<Color> tintColor_;
  double width_ = 0;
  int tag_ = 0;
  Action action_;
  std::map<ControlState, TextAttributes> titleAttributes_;
  CallbackList<> changes_;
};

}  // namespace platform

#endif  // PLATFORM_UI_BARBUTTONITEM_H_
