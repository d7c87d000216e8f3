/*
 * Finds the row for a path, rebuilds the signed text from the request's fields and compares
 * digests. Checking and client-side signing both go through signFor, so the two cannot disagree on
 * order or on how absent fields count. The class does no locking; a caller that shares a table
 * between threads must do it.
 */
#include "devserver/lib/SignTable.h"

#include <algorithm>

#include "platform/crypto/Md5.h"

namespace devserver {
namespace {

std::string_view withoutQuery(std::string_view path) {
  const std::size_t query = path.find('?');
  return query == std::string_view::npos ? path : path.substr(0, query);
}

bool isPrefixRow(const SignRule& rule) {
  return !rule.path.empty() && rule.path.back() == '/';
}

// Yields the names only, for example "order_id,pay_type,random,key" for the pay row; the word
// "key" stands in for the secret.
std::string describe(const SignRule& rule) {
  std::string order;
  for (const auto& field : rule.fields) order += field + ",";
  if (rule.random == SignRandom::Appended) order += "random,";
  return order + "key";
}

}  // namespace

SignTable::SignTable(std::string signingKey) : key_(std::move(signingKey)) {}

void SignTable::add(SignRule rule) {
  auto same = std::find_if(rules_.begin(), rules_.end(),
                           [&](const SignRule& row) { return row.path == rule.path; });
  // Paths stay unique because a match is overwritten in place, which lets ruleFor return at the
  // first exact hit.
  if (same != rules_.end()) {
    *same = std::move(rule);
  } else {
    rules_.push_back(std::move(rule));
  }
}

void SignTable::add(std::vector<SignRule> rules) {
  for (auto& rule : rules) add(std::move(rule));
}

// The result points into rules_, so a later add may leave it dangling.
const SignRule* SignTable::ruleFor(std::string_view rawPath) const {
  const std::string_view path = withoutQuery(rawPath);
  const SignRule* best = nullptr;
  for (const auto& rule : rules_) {
    if (!isPrefixRow(rule)) {
      if (rule.path == path) return &rule;
      continue;
    }
    // The strict size test keeps a prefix row from matching its own bare path. The search goes on
    // after a hit, since a longer prefix or an exact row may still follow.
    if (path.size() > rule.path.size() && path.starts_with(rule.path) &&
        (best == nullptr || rule.path.size() > best->path.size()))
      best = &rule;
  }
  return best;
}

std::string SignTable::signFor(const SignRule& rule, const FieldList& fields) const {
  std::string text;
  // Values are joined without separators: order_id "7", pay_type "2" and random "55" give "7255",
  // then the key.
  for (const auto& name : rule.fields) text += fieldValue(fields, name).value_or("");
  if (rule.random == SignRandom::Appended) text += fieldValue(fields, "random").value_or("");
  text += key_;
  return platform::md5Hex(text);
}

SignResult SignTable::check(std::string_view path, const FieldList& fields) const {
  const SignRule* rule = ruleFor(path);
  if (rule == nullptr) return {SignCheck::NotSigned, ""};
  const auto sign = fieldValue(fields, "sign");
  if (!sign.has_value() || sign->empty())
    return {SignCheck::Invalid, "no sign (signs " + describe(*rule) + ")"};
  if (*sign != signFor(*rule, fields))
    return {SignCheck::Invalid, "sign mismatch (signs " + describe(*rule) + ")"};
  return {SignCheck::Valid, "signs " + describe(*rule)};
}

FieldList SignTable::signedFields(std::string_view path, FieldList fields,
                                  std::string_view random) const {
  const SignRule* rule = ruleFor(path);
  if (rule == nullptr) return fields;
  // Old signs go first, because check reads the first "sign" and would otherwise see the stale
  // one.
  std::erase_if(fields, [](const auto& field) { return field.first == "sign"; });
  // This has to happen before signFor, which reads "random" from these same fields.
  if (rule->random == SignRandom::Appended && !fieldValue(fields, "random").has_value())
    fields.emplace_back("random", std::string(random));
  std::string sign = signFor(*rule, fields);
  fields.emplace_back("sign", std::move(sign));
  return fields;
}

}  // namespace devserver
