/*
 * Turns a JSON value into indented text by recursion, with scalars as the base case and containers
 * joining the texts of their members.
 */
#include "channel/helpers/LogDescription.h"

#include <nlohmann/json.hpp>

#include "platform/values/TextOf.h"

namespace channel {
namespace {

std::string describe(const platform::Json& value) {
  if (value.is_null()) return "<null>";
  if (!value.is_structured()) return platform::textOf(value);
  std::string text;
  if (value.is_object()) {
    text = "{\n";
    for (auto it = value.begin(); it != value.end(); ++it)
      text += "\t" + it.key() + " : " + describe(it.value()) + ",\n";
    text += "}";
  } else {
    text = "[\n";
    for (const auto& element : value) text += "\t" + describe(element) + ",\n";
    text += "]";
  }
  // With members present, the last comma is the one after the final member; an empty container has
  // none. Nested texts have already lost theirs.
  if (const auto comma = text.rfind(','); comma != std::string::npos) text.erase(comma, 1);
  return text;
}

}  // namespace

std::string logDescription(const platform::Json& value) {
  return describe(value);
}

}  // namespace channel
