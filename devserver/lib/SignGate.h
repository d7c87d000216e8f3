#ifndef DEVSERVER_LIB_SIGNGATE_H_
#define DEVSERVER_LIB_SIGNGATE_H_
// A server's sign check as an inspector step: fills the journal entry's sign
// slots and answers the sign error envelope for a wrong or missing sign, so
// the scenario never sees such a request. Rows may be added while the server
// runs.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/lib/Scenario.h"
#include "devserver/lib/SignTable.h"

namespace devserver {

struct JournalEntry;

class SignGate {
 public:
  SignGate(std::string signingKey, std::vector<SignRule> rules);

  void add(SignRule rule);

  // Checks the decoded form and query of `entry` (form first).
  std::optional<Reply> inspect(JournalEntry& entry) const;

  // A copy of the table, for tests and tools that sign requests.
  SignTable table() const;

 private:
  mutable std::mutex mutex_;
  SignTable table_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_SIGNGATE_H_
