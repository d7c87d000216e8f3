#ifndef DEVSERVER_LIB_JOURNAL_H_
#define DEVSERVER_LIB_JOURNAL_H_
// The record of every request the stand-in servers receive, in arrival order,
// so a test can see exactly what a client sent: headers in the order they
// came, the raw body, the decoded form, and what the protocol layers made of
// it (decrypted JSON, the channel transport's dictionary, the sign check).
#include "devserver/lib/FieldList.h"
#include "platform/dispatch/Clock.h"
#include "platform/values/Json.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// What the protocol layer found when it checked a request's sign. The note
// says why (which field order, what was missing); it never holds the key or
// the expected sign.
enum class SignCheck { NotSigned, Valid, Invalid };

struct JournalEntry {
  // Set by the journal: 1, 2, 3... in arrival order across every server.
  uint64_t sequence = 0;
  platform::WallTime time{};
  std::string server;  // the stand-in's name: "sdk", "operations", ...
  std::string method;  // "GET", "POST", ...
  std::string path;    // as sent, without the query (not percent-decoded)
  std::string target;  // the request target as sent: path, "?", query
  FieldList query;     // decoded ("+" is a space, as servers read it)
  FieldList headers;   // as received, in order, names spelt as sent
  std::string body;    // raw bytes
  FieldList form;      // decoded when the body is application/x-www-form-urlencoded

  // Slots the protocol layers fill before the scenario is consulted.
  std::shared_ptr<const platform::Json> decryptedJson;  // encrypted JSON posts
  std::shared_ptr<const platform::Json> channelFields;  // the channel transport's dictionary
  SignCheck sign = SignCheck::NotSigned;
  std::string signNote;

  // The first header of that name (names compare without case).
  std::optional<std::string> header(std::string_view name) const;
  std::optional<std::string> formField(std::string_view name) const;
  std::optional<std::string> queryField(std::string_view name) const;
  // A top-level key of the decrypted JSON, else of the channel dictionary,
  // taken as its text (a number 5 reads "5").
  std::optional<std::string> bodyField(std::string_view name) const;
  // The form, then the query, then the decoded body.
  std::optional<std::string> field(std::string_view name) const;
};

// Thread-safe: servers append from their connection threads while a test
// reads snapshots or waits.
class Journal {
 public:
  Journal();
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Appends the entry, stamping its sequence; answers the sequence.
  uint64_t record(JournalEntry entry);

  std::vector<JournalEntry> snapshot() const;
  // Entries whose path equals `path`; with a server name, of that server only.
  std::vector<JournalEntry> withPath(std::string_view path) const;
  std::vector<JournalEntry> withPath(std::string_view server, std::string_view path) const;
  std::optional<JournalEntry> last() const;
  size_t size() const;
  void clear();

  // Waits (real time, blocking the caller) until an entry satisfying `match`
  // is in the journal, counting those already there; nothing when `limit`
  // passes first. A test whose client delivers on the main queue should
  // instead run the main queue until the entry shows up.
  std::optional<JournalEntry> waitFor(const std::function<bool(const JournalEntry&)>& match,
                                      std::chrono::milliseconds limit) const;
  std::optional<JournalEntry> waitForPath(std::string_view path,
                                          std::chrono::milliseconds limit) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_JOURNAL_H_
