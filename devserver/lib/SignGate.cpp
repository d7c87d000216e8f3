/*
 * Runs the sign check for one request: the form and query fields are joined, checked against the
 * table under the mutex, and the verdict is stored in the entry before a reply is chosen. The same
 * lock guards added rows and table copies.
 */
#include "devserver/lib/SignGate.h"

#include "devserver/lib/Journal.h"
#include "devserver/lib/ProtocolReplies.h"

namespace devserver {

SignGate::SignGate(std::string signingKey, std::vector<SignRule> rules)
    : table_(std::move(signingKey)) {
  table_.add(std::move(rules));
}

void SignGate::add(SignRule rule) {
  std::lock_guard lock(mutex_);
  table_.add(std::move(rule));
}

std::optional<Reply> SignGate::inspect(JournalEntry& entry) const {
  FieldList fields = entry.form;
  fields.insert(fields.end(), entry.query.begin(), entry.query.end());
  SignResult result;
  {
    std::lock_guard lock(mutex_);
    result = table_.check(entry.path, fields);
  }
  entry.sign = result.check;
  entry.signNote = std::move(result.note);
  // NotSigned passes just as Valid does, so a path without a row goes on to the scenario.
  if (entry.sign == SignCheck::Invalid) return signErrorReply();
  return std::nullopt;
}

SignTable SignGate::table() const {
  std::lock_guard lock(mutex_);
  return table_;
}

}  // namespace devserver
