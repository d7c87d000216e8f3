/*
 * Reads typed values out of JSON dictionaries by key or dotted path, giving a plain default
 * instead of an error when the value is missing or of an unsuitable kind. Most readers go through
 * filledValue, which applies the key rule and drops empty values, and then convert or type-check
 * what is left. The string readers walk the path directly, so the '@' rule does not apply to them.
 * The functions keep no state, and containers are returned as copies.
 */
#include "gamesdk/service/helpers/SafeDictionary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "gamesdk/service/helpers/SafeValue.h"
#include "platform/values/JsonAccess.h"
#include "platform/values/TextNumbers.h"

namespace gamesdk {
namespace {

using platform::Json;

// The object test is needed because empty() is false for numbers and strings too.
bool hasEntries(const Json& dictionary) {
  return dictionary.is_object() && !dictionary.empty();
}

// A present, non-empty value of the key rule.
const Json* filledValue(const Json& dictionary, std::string_view key) {
  if (key.empty()) return nullptr;
  const Json* value = valueForKeyRule(dictionary, key);
  if (value == nullptr || isEmptyValue(*value)) return nullptr;
  return value;
}

std::string lowerCased(std::string text) {
  // Taking each char as unsigned matters: std::tolower is undefined for negative values, which
  // bytes above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

// Takes one segment per round: "a.b" looks up "a", then "b" inside that result. A missing segment
// ends the walk with null. The caller gets a pointer, not a copy, so the dictionary must outlive
// its use.
const Json* valueAtKeyPath(const Json& dictionary, std::string_view path) {
  const Json* current = &dictionary;
  while (true) {
    const std::size_t dot = path.find('.');
    current = platform::jsonMember(*current, path.substr(0, dot));
    if (current == nullptr || dot == std::string_view::npos) return current;
    path.remove_prefix(dot + 1);
  }
}

const Json* valueForKeyRule(const Json& dictionary, std::string_view key) {
  // A key starting with '@' is looked up whole, so "@a.b" is one member name and not a path.
  if (!key.empty() && key.front() == '@') return platform::jsonMember(dictionary, key);
  return valueAtKeyPath(dictionary, key);
}

std::string hux_safeStringForKeyPath(const Json& dictionary, std::string_view keyPath) {
  if (keyPath.empty() || !hasEntries(dictionary)) return "";
  const Json* value = valueAtKeyPath(dictionary, keyPath);
  return value ? hux_safeString(*value) : "";
}

Json hux_safeDictionaryForKeyPath(const Json& dictionary, std::string_view keyPath) {
  const Json* value = filledValue(dictionary, keyPath);
  return value && value->is_object() ? *value : Json::object();
}

Json hux_safeArrayForKeyPath(const Json& dictionary, std::string_view keyPath) {
  const Json* value = filledValue(dictionary, keyPath);
  return value && value->is_array() ? *value : Json::array();
}

Json hux_safeMutableDictionaryForKeyPath(const Json& dictionary, std::string_view keyPath) {
  return hux_safeDictionaryForKeyPath(dictionary, keyPath);
}

Json hux_safeMutableArrayForKeyPath(const Json& dictionary, std::string_view keyPath) {
  return hux_safeArrayForKeyPath(dictionary, keyPath);
}

Json hux_safeMutableArrayAllKey(const Json& dictionary, std::string_view keyPath) {
  Json objects = Json::array();
  const Json* value = filledValue(dictionary, keyPath);
  if (value == nullptr || !value->is_array()) return objects;
  for (const Json& element : *value) {
    if (element.is_object()) objects.push_back(element);
  }
  return objects;
}

// Converts nothing: a number at the path gives "", where hux_safeStringForKeyPath would pass it to
// hux_safeString.
std::string hux_safeOriginStringForKeyPath(const Json& dictionary, std::string_view keyPath) {
  if (keyPath.empty()) return "";
  const Json* value = valueAtKeyPath(dictionary, keyPath);
  return value && value->is_string() ? value->get<std::string>() : "";
}

std::string hux_safeStringTrim(const Json& dictionary, std::string_view keyPath) {
  return hux_trim(hux_safeStringForKeyPath(dictionary, keyPath));
}

std::int64_t hux_safeIntForKeyPath(const Json& dictionary, std::string_view keyPath) {
  const Json* value = filledValue(dictionary, keyPath);
  return value ? platform::integerValue(*value) : 0;
}

float hux_safeFloatForKeyPath(const Json& dictionary, std::string_view keyPath) {
  const Json* value = filledValue(dictionary, keyPath);
  return value ? platform::floatValue(*value) : 0.0f;
}

double hux_safeDoubleForKeyPath(const Json& dictionary, std::string_view keyPath) {
  const Json* value = filledValue(dictionary, keyPath);
  return value ? platform::doubleValue(*value) : 0.0;
}

std::string hux_safeFloatString2DecimalForKeyPath(const Json& dictionary,
                                                  std::string_view keyPath) {
  // The longest finite float needs 39 digits before the point, so sign, point, two decimals and
  // terminator still fit in 64.
  char text[64];
  std::snprintf(text, sizeof text, "%.02f",
                static_cast<double>(hux_safeFloatForKeyPath(dictionary, keyPath)));
  return text;
}

bool hux_safeBoolForKeyPath(const Json& dictionary, std::string_view keyPath, bool fallback) {
  const Json* value = filledValue(dictionary, keyPath);
  if (value == nullptr) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  // Any nonzero number is true, but a string must read as exactly 1 or be "true" or "yes" in any
  // case. Other non-empty strings are false, not the fallback.
  if (value->is_number()) return platform::doubleValue(*value) != 0;
  if (value->is_string()) {
    const std::string text = lowerCased(hux_trim(*value));
    return text == "true" || text == "yes" || platform::integerValue(text) == 1;
  }
  return fallback;
}

Json hux_deleteEmptyValue(const Json& dictionary) {
  Json kept = Json::object();
  if (!dictionary.is_object()) return kept;
  for (const auto& [key, value] : dictionary.items()) {
    // Only the top level is filtered, and empty arrays and objects stay: {"a":null,"b":[]} becomes
    // {"b":[]}.
    if (value.is_null() || (value.is_string() && hux_isEmpty(value))) continue;
    kept[key] = value;
  }
  return kept;
}

std::string hux_firstKey(const Json& dictionary) {
  // Without this check, begin() of an empty object would be its end, which has no key to read.
  if (!hasEntries(dictionary)) return "";
  return dictionary.items().begin().key();
}

std::string hux_firstValue(const Json& dictionary) {
  if (!hasEntries(dictionary)) return "";
  return hux_safeString(dictionary.items().begin().value());
}

bool hux_containsObjectForKey(const Json& dictionary, std::string_view key) {
  return platform::jsonMember(dictionary, key) != nullptr;
}

}  // namespace gamesdk
