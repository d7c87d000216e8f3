/*
 * Passes scenario replies through, remembering accepted comments on the way and adding them to
 * later lists of the same game. A commit reply goes out unchanged after its comment is stored; a
 * list reply is parsed, extended and written out again only if there is something to add. Both
 * paths share the kept comments under one mutex.
 */
#include "devserver/lib/ChannelCommentBoard.h"

#include <nlohmann/json.hpp>

#include "devserver/lib/Journal.h"
#include "platform/values/JsonText.h"

namespace devserver {
namespace {

// Accepts 1, 1.0 and "1"; a boolean true or a missing "a" does not count.
bool isAccepted(const platform::Json& reply) {
  if (!reply.is_object()) return false;
  const auto a = reply.find("a");
  if (a == reply.end()) return false;
  if (a->is_number()) return a->get<double>() == 1;
  return a->is_string() && a->get<std::string>() == "1";
}

// The scenario's JSON envelope, or nothing for a page, a drop or a refusal.
std::optional<platform::Json> acceptedBody(const Reply& reply) {
  if (reply.action != Reply::Action::Answer) return std::nullopt;
  auto json = platform::parseJson(reply.body);
  if (!json.has_value() || !isAccepted(*json)) return std::nullopt;
  return std::move(json).value();
}

}  // namespace

// A kept comment as the list's rows carry it.
platform::Json ChannelCommentBoard::recordOf(const Kept& kept) {
  return {
      {"id", kept.id},
      {"full_name", kept.author.name},
      {"content", kept.content},
      {"createtime", kJustNow},
      {"plpic", ""},
      {"avatar", kept.author.avatar},
      {"number_reply", 0},
      {"good", 0},
      {"isgood", 0},
      {"level", 0},
      {"goldcoin", 0},
      {"vippic", ""},
      {"paypic", platform::Json::object()},
  };
}

// Must name the same paths that pass handles.
bool ChannelCommentBoard::watches(std::string_view path) {
  return path == kCommitPath || path == kListPath;
}

Reply ChannelCommentBoard::pass(std::string_view path, const JournalEntry& request, Reply reply) {
  if (path == kCommitPath) {
    keep(request, reply);
    return reply;
  }
  if (path == kListPath) return withKept(request, std::move(reply));
  return reply;
}

void ChannelCommentBoard::keep(const JournalEntry& request, const Reply& reply) {
  if (request.field("pid") || !acceptedBody(reply)) return;
  // The lookup runs before the lock is taken, so its work does not hold up other requests.
  Author author = authorOf_ ? authorOf_(request) : Author{};
  if (author.name.empty()) author = {request.field("username").value_or(""), ""};
  std::lock_guard lock(mutex_);
  // Comments are not removed, so the count gives a fresh id: the third is 900003. Reading the size
  // and appending must stay under one lock, or two commits could share an id.
  kept_.push_back({kFirstId + static_cast<std::int64_t>(kept_.size()),
                   request.field("gid").value_or(""), std::move(author),
                   request.field("content").value_or("")});
}

Reply ChannelCommentBoard::withKept(const JournalEntry& request, Reply reply) const {
  // A request without "pagecode" counts as the first page.
  if (request.field("pagecode").value_or("1") != "1") return reply;
  auto body = acceptedBody(reply);
  if (!body) return reply;
  // These iterators point into body, so the insert below changes it in place.
  const auto c = body->find("c");
  if (c == body->end() || !c->is_object()) return reply;
  const auto lists = c->find("lists");
  if (lists == c->end() || !lists->is_array()) return reply;
  const std::string gid = request.field("gid").value_or("");
  platform::Json mine = platform::Json::array();
  {
    std::lock_guard lock(mutex_);
    // Walking backwards puts the newest first, whichever end of the list the rows join.
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)
      if (it->gid == gid) mine.push_back(recordOf(*it));
  }
  // Returning here leaves the scenario's body text byte for byte as it was.
  if (mine.empty()) return reply;
  // Without "px" the list counts as sorted by heat, so kept rows go last.
  const bool byTime = request.field("px").value_or("1") == "0";
  lists->insert(byTime ? lists->begin() : lists->end(), mine.begin(), mine.end());
  reply.body = platform::dumpJson(*body);
  return reply;
}

}  // namespace devserver
