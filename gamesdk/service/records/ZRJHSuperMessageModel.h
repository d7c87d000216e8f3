/*
 * Holds one push message as a flat record: nine text members and a JSON value for the parameters.
 * Unlike the menu records it has no common head and no nested structs.
 */
#ifndef GAMESDK_SERVICE_RECORDS_ZRJHSUPERMESSAGEMODEL_H_
#define GAMESDK_SERVICE_RECORDS_ZRJHSUPERMESSAGEMODEL_H_
// A booked-game message of the push server. The booked-game pop-up reads
// "gameIcon", "gameName" and "openTime" from `params`.
#include <string>

#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace gamesdk {

struct ZRJHSuperMessageModel {
  std::string addTime;
  std::string gameId;
  // A count sent as text; convert it before doing arithmetic or comparing it with a number.
  std::string messageCount;
  std::string messageFunction;
  std::string messageId;
  std::string messageName;
  std::string messageTypeId;
  std::string messageTypeName;
  // Kept as raw JSON, so the names inside it appear in no field table and a misspelt one is not
  // caught at compile time.
  platform::JsonBox params;
  std::string superUserId;

  // Member names double as reply keys here, with no exception for an id, so renaming a member
  // changes what is read.
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRJHSuperMessageModel, addTime),
                                  PLATFORM_FIELD(ZRJHSuperMessageModel, gameId),
                                  PLATFORM_FIELD(ZRJHSuperMessageModel, messageCount),
                                  PLATFORM_FIELD(ZRJHSuperMessageModel, messageFunction),
                                  PLATFORM_FIELD(ZRJHSuperMessageModel, messageId),
                                  PLATFORM_FIELD(ZRJHSuperMessageModel, messageName),
                                  PLATFORM_FIELD(ZRJHSuperMessageModel, messageTypeId),
                                  PLATFORM_FIELD(ZRJHSuperMessageModel, messageTypeName),
                                  PLATFORM_FIELD(ZRJHSuperMessageModel, params),
                                  PLATFORM_FIELD(ZRJHSuperMessageModel, superUserId));
  }
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_ZRJHSUPERMESSAGEMODEL_H_
