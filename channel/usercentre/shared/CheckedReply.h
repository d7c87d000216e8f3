#ifndef CHANNEL_USERCENTRE_SHARED_CHECKEDREPLY_H_
#define CHANNEL_USERCENTRE_SHARED_CHECKEDREPLY_H_
// A user-centre reply read into a record off the main queue: whether its
// envelope takes it ("a" is 1), the refusal's text ("b") when it does not,
// and the record read from a taken reply. The screen's main step then only
// applies one or the other.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "channel/usercentre/shared/VLSuRequests.h"
#include "platform/values/Json.h"
#include "platform/values/JsonAccess.h"
#include "platform/values/RecordMapper.h"

namespace channel {

template <class Record>
struct CheckedReply {
  bool taken = false;
  std::optional<std::string> message;
  Record record{};
};

// `read(reply)` for a taken reply.
template <class Record, class Read>
CheckedReply<Record> readCheckedReply(const platform::Json& reply, Read read) {
  CheckedReply<Record> checked;
  checked.taken = userCentreStatus(reply) == 1;
  if (checked.taken)
    checked.record = read(reply);
  else
    checked.message = userCentreMessage(reply);
  return checked;
}

// The record under `key` of a taken reply (an empty one when the key is absent).
template <class Record>
CheckedReply<Record> readCheckedRecordUnder(const platform::Json& reply, std::string_view key) {
  return readCheckedReply<Record>(reply, [key](const platform::Json& taken) {
    const platform::Json* found = platform::jsonMember(taken, key);
    return found ? platform::recordFrom<Record>(*found) : Record{};
  });
}

// A reply whose envelope alone counts.
inline CheckedReply<std::monostate> readCheckedVerdict(const platform::Json& reply) {
  return readCheckedReply<std::monostate>(reply,
                                          [](const platform::Json&) { return std::monostate(); });
}

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_CHECKEDREPLY_H_
