/*
 * Puts a query into words for failure messages, such as: text containing "Buy" (visible).
 */
#include "platform/testing/ViewQuery.h"

namespace platform::testing {

std::string ViewQuery::description() const {
  std::string out;
  switch (key) {
    case QueryKey::Class: out = "class"; break;
    // Only text queries name the match mode, as the other keys are compared whole.
    case QueryKey::Text: out = match == TextMatch::Contains ? "text containing" : "text"; break;
    case QueryKey::AccessibilityId: out = "accessibility id"; break;
    case QueryKey::ImageName: out = "image"; break;
    case QueryKey::DebugName: out = "debug name"; break;
  }
  out += " \"" + value + "\"";
  if (visibility == Visibility::OnlyVisible) out += " (visible)";
  return out;
}

}  // namespace platform::testing
