#ifndef DEVSERVER_LIB_SCENARIOFLAGS_H_
#define DEVSERVER_LIB_SCENARIOFLAGS_H_
// Named flags that let a scenario keep state: a reply may set flags when it
// is served ("sets"), and a route may answer only while flags are set
// ("whenSet"), so a claim changes what a later fetch shows. Flags are only
// ever set; Scenario::rewind and Scenario::clear drop them all.
//
//   {"path": "/shop/gift", "reply": {...}},                       before
//   {"path": "/shop/gift", "whenSet": "gift41", "reply": {...}},  after
//   {"path": "/shop/exchange", "reply": {"json": {...}, "sets": "gift41"}}
//
// Each flag a route waits on counts as one of its conditions when routes are
// compared, so the route waiting on the most set flags answers.
#include "platform/values/Expected.h"
#include "platform/values/Json.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace devserver {

using FlagNames = std::vector<std::string>;

// Reads the flag names under `key` of a scenario item: none when absent, one
// from a text, several from a list of texts; names are not empty.
platform::Expected<FlagNames> readFlagNames(const platform::Json& item, const char* key,
                                            const std::string& where);

// The flags set so far. Not locked: the scenario holds it under its own lock.
class ScenarioFlags {
 public:
  void set(const FlagNames& names);
  bool allSet(const FlagNames& names) const;
  void clear();

 private:
  std::set<std::string, std::less<>> set_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_SCENARIOFLAGS_H_
