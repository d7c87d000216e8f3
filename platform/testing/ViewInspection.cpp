/*
 * Reads what a view shows and where it can be seen, without changing it. Texts and images are
 * found by casting to the known view classes, and other classes give empty lists. Visibility is
 * worked out by shrinking the view's rectangle on the way up to its root.
 */
#include "platform/testing/ViewInspection.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform::testing {
namespace {

// The comparison is strict, so an alpha of exactly 0.01 still counts as visible.
constexpr double kMinimumAlpha = 0.01;

struct StateName {
  ControlState state;
  const char* name;
};
// Normal stands first, and the images are reported in this order.
constexpr StateName kStates[] = {
    {ControlState::Normal, "normal"},
    {ControlState::Highlighted, "highlighted"},
    {ControlState::Selected, "selected"},
    {ControlState::Disabled, "disabled"},
};

// A button's images of one role: normal, then each state that differs.
void addButtonImages(std::vector<NamedImage>& out, NamedImage::Role role, const Button& button) {
  const auto imageFor = [&](ControlState s) {
    return role == NamedImage::Role::Image ? button.imageForState(s)
                                           : button.backgroundImageForState(s);
  };
  const ImageRef normal = imageFor(ControlState::Normal);
  for (const auto& [state, name] : kStates) {
    const ImageRef image = imageFor(state);
    // A state that yields the same image as Normal has none of its own and is left out, as are
    // images without a name.
    if (!image || image->name().empty() || (state != ControlState::Normal && image == normal))
      continue;
    out.push_back({role, name, image->name(), image->isMissing()});
  }
}

}  // namespace

std::vector<std::string> shownTexts(const View& view) {
  if (const auto* button = dynamic_cast<const Button*>(&view)) {
    const std::string title = button->currentTitle();
    // A plain title wins; the attributed one is read only when the plain one is empty.
    if (!title.empty()) return {title};
    if (const auto attributed = button->currentAttributedTitle();
        attributed && !attributed->empty())
      return {attributed->string()};
    return {};
  }
  std::string text;
  if (const auto* label = dynamic_cast<const Label*>(&view))
    text = label->text();
  else if (const auto* textView = dynamic_cast<const TextView*>(&view))
    text = textView->text();
  if (text.empty()) return {};
  return {text};
}

std::vector<NamedImage> shownImages(const View& view) {
  if (const auto* imageView = dynamic_cast<const ImageView*>(&view)) {
    const ImageRef image = imageView->image();
    const std::string name = imageView->imageName();
    if (name.empty()) return {};
    // The name is reported even when no image is held; missing is set only when there is an image
    // that says so.
    return {NamedImage{NamedImage::Role::Image, "", name, image && image->isMissing()}};
  }
  if (const auto* button = dynamic_cast<const Button*>(&view)) {
    std::vector<NamedImage> out;
    addButtonImages(out, NamedImage::Role::Image, *button);
    addButtonImages(out, NamedImage::Role::Background, *button);
    return out;
  }
  return {};
}

bool isButtonPart(const View& view) {
  // Only direct subviews of a button can be parts. A root view has a null superview, for which the
  // cast gives nullptr.
  const auto* button = dynamic_cast<const Button*>(view.superview());
  return button && (&view == button->titleLabel().get() || &view == button->imageView().get() ||
                    &view == button->backgroundImageView().get());
}

std::string shortClassName(const View& view) {
  const std::string full = view.typeName();
  // The last "::" outside template arguments.
  int depth = 0;
  size_t start = 0;
  // Depth counts open angle brackets, so "a::Box<b::Item>" gives "Box<b::Item>": the "::" inside
  // the brackets is passed over. A name without "::" is returned whole.
  for (size_t i = 0; i < full.size(); ++i) {
    if (full[i] == '<')
      ++depth;
    else if (full[i] == '>')
      --depth;
    else if (depth == 0 && full[i] == ':' && i + 1 < full.size() && full[i + 1] == ':')
      start = i + 2;
  }
  return full.substr(start);
}

Rect visibleRectInRoot(const View& view) {
  // Every rectangle here is converted to root coordinates, so they can be intersected directly.
  Rect visible = view.convertRect(view.bounds(), nullptr);
  for (const View* v = &view; v; v = v->superview()) {
    // Alpha is tested view by view, not multiplied: two nested views at 0.05 both pass.
    if (v->isHidden() || v->alpha() < kMinimumAlpha) return {};
    // Clipping limits a view's subviews, not the view itself, so its own flag is ignored.
    if (v != &view && v->masksToBounds())
      visible = visible.intersection(v->convertRect(v->bounds(), nullptr));
    if (!v->superview()) {
      // The root: a window clips to itself; a loose tree is taken as shown.
      if (dynamic_cast<const Window*>(v)) visible = visible.intersection(v->bounds());
    }
    if (visible.isEmpty()) return {};
  }
  return visible;
}

bool isVisibleOnScreen(const View& view) {
  return !visibleRectInRoot(view).isEmpty();
}

}  // namespace platform::testing
