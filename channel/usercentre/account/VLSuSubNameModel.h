#ifndef CHANNEL_USERCENTRE_ACCOUNT_VLSUSUBNAMEMODEL_H_
#define CHANNEL_USERCENTRE_ACCOUNT_VLSUSUBNAMEMODEL_H_
// The records of the sub-account page: a sub-account, the list's reply and
// the reply of adding one.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/values/Json.h"
#include "platform/values/RecordFields.h"

namespace channel {

// One sub-account; a number in the reply becomes its text.
struct VLSuSubNameModel {
  std::string rolename;
  std::string zonename;
  std::string rolelevel;
  std::string lasttime;
  std::string nickname;
  std::string username;
  bool isShow = false;

  static VLSuSubNameModel fromJson(const platform::Json& object);
  // The objects of a list (anything else: an empty list).
  static std::vector<VLSuSubNameModel> listFromJson(const platform::Json& list);
  // `lasttime` read as a truth value.
  bool isLast() const;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(VLSuSubNameModel, rolename), PLATFORM_FIELD(VLSuSubNameModel, zonename),
        PLATFORM_FIELD(VLSuSubNameModel, rolelevel), PLATFORM_FIELD(VLSuSubNameModel, lasttime),
        PLATFORM_FIELD(VLSuSubNameModel, nickname), PLATFORM_FIELD(VLSuSubNameModel, username));
  }
};

// The sub-account list's reply: the sub-accounts under "c".
struct VLSuSubNameList {
  std::vector<VLSuSubNameModel> c;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuSubNameList, c));
  }
};

// The reply of adding a sub-account: "code" 1 when added, else "msg" says why.
struct VLSuSubNameAddReply {
  std::int64_t code = 0;
  std::string msg;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuSubNameAddReply, code),
                                  PLATFORM_FIELD(VLSuSubNameAddReply, msg));
  }
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_ACCOUNT_VLSUSUBNAMEMODEL_H_
