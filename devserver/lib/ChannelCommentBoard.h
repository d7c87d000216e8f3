#ifndef DEVSERVER_LIB_CHANNELCOMMENTBOARD_H_
#define DEVSERVER_LIB_CHANNELCOMMENTBOARD_H_
// The game comments the channel stand-in has taken, so that a list asked
// for after a send shows what was written, as the real server does once it
// has taken a comment. A "Sdkcomments/commit" without "pid" that the
// scenario answers with "a" 1 is kept, per "gid", for as long as the server
// runs; the first page ("pagecode" 1) of a "Sdkcomments/get" of that game
// lists the kept comments too: newest first above the scenario's rows when
// sorted by time ("px" 0), below them when sorted by heat (a new comment has
// no likes). A kept comment shows its writer as the account is known (the
// author lookup: nickname and avatar), else by the user name it was sent
// with. Replies ("pid") and every other request pass unchanged, as do
// scenario replies that are not a channel JSON envelope.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/lib/Scenario.h"

namespace devserver {

struct JournalEntry;

class ChannelCommentBoard {
 public:
  // The writer of a comment as the list shows them; an empty name: not known.
  struct Author {
    std::string name;
    std::string avatar;
  };
  using AuthorLookup = std::function<Author(const JournalEntry& commit)>;
  explicit ChannelCommentBoard(AuthorLookup authorOf = {}) : authorOf_(std::move(authorOf)) {}

  static constexpr const char* kCommitPath = "Sdkcomments/commit";
  static constexpr const char* kListPath = "Sdkcomments/get";
  // Ids of kept comments start here, above any scenario's.
  static constexpr std::int64_t kFirstId = 900001;
  // What a kept comment shows as its time.
  static constexpr const char* kJustNow = "刚刚";

  // `path` is the request's path under the channel base. Answers the reply
  // to send: `reply` itself, or for a list's first page the reply with the
  // kept comments added.
  Reply pass(std::string_view path, const JournalEntry& request, Reply reply);

  // Whether `path` is one the board looks at.
  static bool watches(std::string_view path);

 private:
  struct Kept {
    std::int64_t id = 0;
    std::string gid;
    Author author;
    std::string content;
  };
  static platform::Json recordOf(const Kept& kept);
  void keep(const JournalEntry& request, const Reply& reply);
  Reply withKept(const JournalEntry& request, Reply reply) const;

  AuthorLookup authorOf_;
  mutable std::mutex mutex_;
  std::vector<Kept> kept_;  // oldest first
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_CHANNELCOMMENTBOARD_H_
