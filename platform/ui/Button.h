#ifndef PLATFORM_UI_BUTTON_H_
#define PLATFORM_UI_BUTTON_H_
// A button: a control showing a title, an image and a background image that
// may differ by state (normal, highlighted, selected, disabled). A state
// without its own value shows the normal one (a
// combined state such as selected + highlighted falls back to normal too).
// The title and the images are real subviews (titleLabel(), imageView() and
// a background image view behind them), laid out in layoutSubviews.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class ImageView;
class Label;

enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd, Close };

class Button : public Control {
 public:
  Button();
  explicit Button(const Rect& frame);
  explicit Button(ButtonType type);
  ~Button() override;
  static std::shared_ptr<Button> buttonWithType(ButtonType type);

  ButtonType buttonType() const { return type_; }

  // ---- Per-state content (nullopt / nullptr clears that state's value) ----
  void setTitle(std::optional<std::string> title, ControlState state);
  std::optional<std::string> titleForState(ControlState state) const;
  void setAttributedTitle(std::optional<AttributedString> title, ControlState state);
  std::optional<AttributedString> attributedTitleForState(ControlState state) const;
  void setTitleColor(std::optional<Color> color, ControlState state);
  std::optional<Color> titleColorForState(ControlState state) const;
  void setImage(ImageRef image, ControlState state);
  ImageRef imageForState(ControlState state) const;
  void setBackgroundImage(ImageRef image, ControlState state);
  ImageRef backgroundImageForState(ControlState state) const;

  // What the current state shows (empty / null when nothing).
  std::string currentTitle() const;
  std::optional<AttributedString> currentAttributedTitle() const;
  Color currentTitleColor() const;
  ImageRef currentImage() const;
  ImageRef currentBackgroundImage() const;

  // ---- Layout ----------------------------------------------------------------
  const EdgeInsets& contentEdgeInsets() const { return contentEdgeInsets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);
  const EdgeInsets& titleEdgeInsets() const { return titleEdgeInsets_; }
  void setTitleEdgeInsets(const EdgeInsets& insets);
  const EdgeInsets& imageEdgeInsets() const { return imageEdgeInsets_; }
  void setImageEdgeInsets(const EdgeInsets& insets);
  bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
  void setAdjustsImageWhenHighlighted(bool on);
  bool adjustsImageWhenDisabled() const { return adjustsImageWhenDisabled_; }
  void setAdjustsImageWhenDisabled(bool on);

  // The touch area's edges relative to the frame's, as content insets are:
  // negative values reach beyond the frame (-12 takes touches 12 points
  // outside that edge). Hit testing and tracking both honour it.
  const EdgeInsets& touchInsets() const { return touchInsets_; }
  void setTouchInsets(const EdgeInsets& insets) { touchInsets_ = insets; }
  // The bounds with the touch insets applied.
  Rect touchRect() const;
  bool pointInside(Point p) const override;

  // The title's label: set its font, line count, alignment here; its
  // text and colour follow the state.
  std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
  std::shared_ptr<ImageView> imageView() const { return imageView_; }
  // The view showing the background image (behind the others).
  std::shared_ptr<ImageView> backgroundImageView() const { return backgroundView_; }

  virtual Rect backgroundRectForBounds(const Rect& bounds) const;
  virtual Rect contentRectForBounds(const Rect& bounds) const;
  virtual Rect titleRectForContentRect(const Rect& contentRect) const;
  virtual Rect imageRectForContentRect(const Rect& contentRect) const;

  void layoutSubviews() override;
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override;

 protected:
  void stateDidChange() override;

 private:
  template <class T>
  using PerState = std::map<ControlState, T>;

  void build();
  void updateContent();
  Size titleSize() const;
  Size imageSize() const;

  ButtonType type_ = ButtonType::Custom;
  PerState<std::string> titles_;
  PerState<AttributedString> attributedTitles_;
  PerState<Color> titleColors_;
  PerState<ImageRef> images_;
  PerState<ImageRef> backgroundImages_;
  EdgeInsets contentEdgeInsets_;
  EdgeInsets titleEdgeInsets_;
  EdgeInsets imageEdgeInsets_;
  EdgeInsets touchInsets_;
  bool adjustsImageWhenHighlighted_ = true;
  bool adjustsImageWhenDisabled_ = true;
  std::shared_ptr<ImageView> backgroundView_;
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<Label> titleLabel_;
};

}  // namespace platform

#endif  // PLATFORM_UI_BUTTON_H_
