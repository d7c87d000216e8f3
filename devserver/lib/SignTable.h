#ifndef DEVSERVER_LIB_SIGNTABLE_H_
#define DEVSERVER_LIB_SIGNTABLE_H_
// The sign check of the maker's servers. Each signed path has one row naming
// the fields whose values, concatenated in that order, start the signed
// text; the request's "random" follows (for rows that take it, when the
// request carries one), then the server's 32-character signing key. The sign
// is the lower-case hex MD5 of that text and travels as the field "sign".
// Values are compared after form decoding, so a sign over raw values matches
// however the client escaped them. A field the request lacks counts as empty
// text, as on the real servers, so one row serves a long and a short form.
#include <string>
#include <string_view>
#include <vector>

#include "devserver/lib/FieldList.h"
#include "devserver/lib/Journal.h"

namespace devserver {

enum class SignRandom { Appended, NotSigned };

struct SignRule {
  // An exact path ("/role/index"), or a prefix when it ends with "/"
  // ("/getprop/" covers every path below it). Exact rows win over prefixes,
  // longer prefixes over shorter ones.
  std::string path;
  std::vector<std::string> fields;
  SignRandom random = SignRandom::Appended;
};

struct SignResult {
  SignCheck check = SignCheck::NotSigned;
  // Why, for the journal: the row's field order, or what was missing. Never
  // the key or the expected sign.
  std::string note;
};

class SignTable {
 public:
  explicit SignTable(std::string signingKey);

  // Adds rows; a row for a path already present replaces it.
  void add(SignRule rule);
  void add(std::vector<SignRule> rules);

  // The row that governs `path` (a query, if any, is ignored), or nullptr.
  const SignRule* ruleFor(std::string_view path) const;

  // `fields`: the request's decoded fields (form, then query); the first of
  // a repeated name counts.
  SignResult check(std::string_view path, const FieldList& fields) const;

  // The sign a correct client sends for `fields` under `rule`.
  std::string signFor(const SignRule& rule, const FieldList& fields) const;
  // `fields` as a well-behaved client posts them to `path`: "random" added
  // when the row takes one and it is missing, any "sign" replaced by the
  // correct one. Unchanged for an unsigned path.
  FieldList signedFields(std::string_view path, FieldList fields,
                         std::string_view random = "12345") const;

  const std::vector<SignRule>& rules() const { return rules_; }

 private:
  std::string key_;
  std::vector<SignRule> rules_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_SIGNTABLE_H_
