#ifndef PLATFORM_TESTING_VIEWQUERY_H_
#define PLATFORM_TESTING_VIEWQUERY_H_
// What the UI driver looks for: views by class, shown text, accessibility
// id, image name or debug name, optionally only those on screen.
//
//   driver.find(ViewQuery::text("确定").onlyVisible());
#include <string>

namespace platform::testing {

enum class QueryKey {
  // The dynamic class: its short name ("Button", "ZRJHPropsGiftsView") or
  // its full name ("platform::Button"). Subclasses do not match.
  Class,
  // Text a view shows: a label's text, a button's title for its current
  // state, a text view's text.
  Text,
  AccessibilityId,
  // The bundle name of an image view's image, or of a button's image or
  // background image for any state.
  ImageName,
  DebugName,
};

// A button's own parts (its title label and image views) are not matched
// by class, text or image name: the button answers for them.

enum class TextMatch { Exact, Contains };
enum class Visibility { Any, OnlyVisible };

struct ViewQuery {
  QueryKey key = QueryKey::Class;
  std::string value;
  TextMatch match = TextMatch::Exact;
  Visibility visibility = Visibility::Any;

  static ViewQuery byClass(std::string name) { return {QueryKey::Class, std::move(name)}; }
  static ViewQuery text(std::string text) { return {QueryKey::Text, std::move(text)}; }
  static ViewQuery textContaining(std::string text) {
    return {QueryKey::Text, std::move(text), TextMatch::Contains};
  }
  static ViewQuery accessibilityId(std::string id) {
    return {QueryKey::AccessibilityId, std::move(id)};
  }
  static ViewQuery imageName(std::string name) { return {QueryKey::ImageName, std::move(name)}; }
  static ViewQuery debugName(std::string name) { return {QueryKey::DebugName, std::move(name)}; }

  // Only views that are on screen (see isVisibleOnScreen).
  ViewQuery onlyVisible() const {
    ViewQuery q = *this;
    q.visibility = Visibility::OnlyVisible;
    return q;
  }
  // For messages: `text "确定"`.
  std::string description() const;
};

}  // namespace platform::testing

#endif  // PLATFORM_TESTING_VIEWQUERY_H_
