#ifndef PLATFORM_UI_CONTROL_H_
#define PLATFORM_UI_CONTROL_H_
// A control: a view that turns touches into events (touch down, up inside,
// up outside, value changed...) and sends them to its actions. A disabled
// control takes no touches and sends nothing from them.
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// The platform's event bits.
enum class ControlEvents : std::uint32_t {
  None = 0,
  TouchDown = 1 << 0,
  TouchDownRepeat = 1 << 1,
  TouchDragInside = 1 << 2,
  TouchDragOutside = 1 << 3,
  TouchDragEnter = 1 << 4,
  TouchDragExit = 1 << 5,
  TouchUpInside = 1 << 6,
  TouchUpOutside = 1 << 7,
  TouchCancel = 1 << 8,
  ValueChanged = 1 << 12,
  PrimaryActionTriggered = 1 << 13,
  EditingDidBegin = 1 << 16,
  EditingChanged = 1 << 17,
  EditingDidEnd = 1 << 18,
  EditingDidEndOnExit = 1 << 19,
  AllTouchEvents = 0x00000FFF,
  AllEditingEvents = 0x000F0000,
  AllEvents = 0xFFFFFFFF,
};
constexpr ControlEvents operator|(ControlEvents l, ControlEvents r) {
  return static_cast<ControlEvents>(static_cast<std::uint32_t>(l) | static_cast<std::uint32_t>(r));
}
constexpr bool hasEvent(ControlEvents set, ControlEvents e) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(e)) != 0;
}

// The platform's state bits; Normal is no bit.
enum class ControlState : std::uint32_t {
  Normal = 0,
  Highlighted = 1 << 0,
  Disabled = 1 << 1,
  Selected = 1 << 2,
};
constexpr ControlState operator|(ControlState l, ControlState r) {
  return static_cast<ControlState>(static_cast<std::uint32_t>(l) | static_cast<std::uint32_t>(r));
}
constexpr bool hasState(ControlState set, ControlState s) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(s)) != 0;
}

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
 public:
  using Action = std::function<void(Control& sender)>;
  using ActionId = std::uint64_t;

  using View::View;

  bool isEnabled() const { return enabled_; }
  virtual void setEnabled(bool enabled);
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted);
  ControlState state() const;
  bool isTracking() const { return tracking_; }
  bool isTouchInside() const { return touchInside_; }

  ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment a);
  ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
  void setContentVerticalAlignment(ContentVerticalAlignment a);

  // Actions run in the order added; an id removes one.
  ActionId addTarget(ControlEvents events, Action action);
  void removeTarget(ActionId id);
  // Removes the actions for these events (an action registered for more
  // events keeps the others).
  void removeTargets(ControlEvents events);
  void removeAllTargets();
  ControlEvents allControlEvents() const;
  // Runs the actions of every event in `events`.
  virtual void sendActions(ControlEvents events);

  // Touch tracking, as the platform's controls split it.
  virtual bool beginTracking(const Touch& touch);
  virtual bool continueTracking(const Touch& touch);
  virtual void endTracking(const Touch& touch);
  virtual void cancelTracking();

  void touchesBegan(const TouchSet& touches) override;
  void touchesMoved(const TouchSet& touches) override;
  void touchesEnded(const TouchSet& touches) override;
  void touchesCancelled(const TouchSet& touches) override;
  std::shared_ptr<View> hitTest(Point p) override;

 protected:
  // Called when enabled, selected or highlighted changed.
  virtual void stateDidChange() {}

 private:
  bool highlightedTouchActive() const { return touchActive_; }

 private:
  struct Target {
    ActionId id;
    ControlEvents events;
    Action action;
  };
  bool enabled_ = true;
  bool selected_ = false;
  bool highlighted_ = false;
  bool tracking_ = false;
  bool touchInside_ = false;
  bool touchActive_ = false;  // a touch began here and has not ended
  ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
  ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
  std::vector<Target> targets_;
  ActionId nextId_ = 1;
};

}  // namespace platform

#endif  // PLATFORM_UI_CONTROL_H_
