/*
 * Reads flag names out of scenario JSON and keeps the set of flags raised so far. A name that was
 * read changes nothing until set() adds it.
 */
#include "devserver/lib/ScenarioFlags.h"

#include <nlohmann/json.hpp>

#include "devserver/lib/Scenario.h"

namespace devserver {

platform::Expected<FlagNames> readFlagNames(const platform::Json& item, const char* key,
                                            const std::string& where) {
  FlagNames names;
  const auto found = item.find(key);
  if (found == item.end()) return names;
  const auto bad = [&] {
    return platform::unexpected(kScenarioBadShape,
                                where + ": \"" + key + "\" is a flag name or a list of them");
  };
  if (found->is_string()) {
    names.push_back(found->get<std::string>());
  } else if (found->is_array()) {
    for (const auto& name : *found) {
      if (!name.is_string()) return bad();
      names.push_back(name.get<std::string>());
    }
  } else {
    return bad();
  }
  // Checked after both shapes, so "" and ["a", ""] fail alike. An empty list passes and equals an
  // absent key.
  for (const auto& name : names) {
    if (name.empty()) return bad();
  }
  return names;
}

void ScenarioFlags::set(const FlagNames& names) {
  set_.insert(names.begin(), names.end());
}

// True for an empty list, so a route that waits on no flag passes.
bool ScenarioFlags::allSet(const FlagNames& names) const {
  for (const auto& name : names) {
    if (!set_.contains(name)) return false;
  }
  return true;
}

void ScenarioFlags::clear() {
  set_.clear();
}

}  // namespace devserver
