#ifndef PLATFORM_UI_TABBARITEM_H_
#define PLATFORM_UI_TABBARITEM_H_
// What a controller shows in a tab bar: a title (else the controller's
// title), an image and a selected image, a badge, and title colours and
// fonts per state. An image whose rendering mode is Automatic is drawn as a
// template tinted with the state's colour; give it AlwaysOriginal to keep
// its own colours. Reach a controller's item with tabBarItem(controller).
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

class ViewController;

class TabBarItem {
 public:
  TabBarItem() = default;
  TabBarItem(std::string title, ImageRef image, ImageRef selectedImage);
  TabBarItem(const TabBarItem&) = delete;
  TabBarItem& operator=(const TabBarItem&) = delete;

  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  ImageRef image() const { return image_; }
  void setImage(ImageRef image);
  // The image shown while selected; the image when unset.
  ImageRef selectedImage() const { return selectedImage_; }
  void setSelectedImage(ImageRef image);
  const std::optional<std::string>& badgeValue() const { return badgeValue_; }
  void setBadgeValue(std::optional<std::string> value);
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  void setTitleTextAttributes(const TextAttributes& attributes, ControlState state);
  std::optional<TextAttributes> titleTextAttributes(ControlState state) const;

  [[nodiscard]] ObserverHandle observeChanges(std::function<void()> callback);

 private:
  void changed() { changes_.notify(); }

  std::string title_;
  ImageRef image_;
  ImageRef selectedImage_;
  std::optional<std::string> badgeValue_;
  bool enabled_ = true;
  int tag_ = 0;
  std::map<ControlState, TextAttributes> titleAttributes_;
  CallbackList<> changes_;
};

// The controller's tab bar item, made on first use.
TabBarItem& tabBarItem(ViewController& controller);
std::shared_ptr<TabBarItem> tabBarItemOf(const ViewController& controller);

}  // namespace platform

#endif  // PLATFORM_UI_TABBARITEM_H_
