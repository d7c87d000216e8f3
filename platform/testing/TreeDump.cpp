/*
 * Turns a view tree into text by recursion, a parent's line before its children's. Each line is
 * built from the view's own state, with texts and image names read through the ViewInspection
 * functions. Attributes at their plain value add nothing, so a line shows what sets the view
 * apart. Names and texts are escaped, which keeps a multi-line label on one line.
 */
#include "platform/testing/TreeDump.h"

#include "platform/testing/ViewInspection.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::testing {
namespace {

// Up to two decimals, without trailing zeros: 12, 12.5, 72.33.
std::string number(double v) {
  // Values that would round to zero become 0 first; otherwise -0.001 would print as "-0".
  if (std::abs(v) < 0.005) v = 0;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The zeros go before the point: "12.00" becomes "12." and then "12". "100.00" keeps its whole
  // part, because the stripping stops at the point.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Quotes, escaping what would break the line.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::string describeView(const View& view) {
  std::string line = shortClassName(view);
  if (!view.debugName().empty()) line += " " + quoted(view.debugName());
  if (!view.accessibilityIdentifier().empty()) line += " id=" + view.accessibilityIdentifier();
  if (view.tag() != 0) line += " tag=" + std::to_string(view.tag());
  const Rect f = view.frame();
  line += " frame=(" + number(f.x()) + ", " + number(f.y()) + ", " + number(f.width()) + ", " +
          number(f.height()) + ")";
  if (view.isHidden()) line += " hidden";
  if (view.alpha() != 1) line += " alpha=" + number(view.alpha());
  if (!view.isUserInteractionEnabled()) line += " interaction=off";
  if (const auto* control = dynamic_cast<const Control*>(&view)) {
    if (!control->isEnabled()) line += " disabled";
    if (control->isSelected()) line += " selected";
  }
  for (const auto& text : shownTexts(view)) line += " text=" + quoted(text);
  for (const auto& image : shownImages(view)) {
    const char* role = image.role == NamedImage::Role::Image ? "image" : "background";
    // An image view has no state and gives image="bg"; a button gives, say,
    // background[normal]="bg".
    line += std::string(" ") + role + (image.state.empty() ? "" : "[" + image.state + "]") + "=";
    line += quoted(image.name);
    if (image.missing) line += " (missing)";
  }
  return line;
}

std::string dumpViewTree(const View& root, int indent) {
  // A negative indent counts as 0, since casting it to size_t would ask for a huge string.
  std::string out(static_cast<size_t>(std::max(0, indent)) * 2, ' ');
  out += describeView(root);
  out += '\n';
  for (const auto& sub : root.subviews()) out += dumpViewTree(*sub, indent + 1);
  return out;
}

}  // namespace platform::testing
