#ifndef DEVSERVER_LIB_WEBSOCKETSTANDINCOMMANDS_H_
#define DEVSERVER_LIB_WEBSOCKETSTANDINCOMMANDS_H_
// The push server's JSON frames, for tests and scenarios that drive the
// stand-in push server.
//
// Server frames: {"commandId", "code", "msg", "data": {...}}. The client
// reads "commandId", "code" and "msg" taken as their text, so a number and
// its text mean the same; PushNumberStyle picks how they are written.
// Client frames: {"superUserId", "uid", "gameId", "serviceId", "commandId"
// and, with 10004 only, "messageId"}.
#include "platform/values/Expected.h"
#include "platform/values/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

enum class PushCommand : int {
  ForcedLogout = 10000,              // server: "msg" is the alert's text
  Heartbeat = 10001,                 // both: the answer carries "haveMessageRemind"
  BookedGames = 10003,               // both: the answer carries "gameAppointmentMessageList"
  BookedGameShown = 10004,           // client, with "messageId"
  LoginBan = 10005,                  // both: the answer carries "isForbidLogin", "forbidLoginStr"
  CustomerServiceGift = 10006,       // both: the answer carries "isHaveGift", "giftItems"
  CustomerServiceGiftShown = 10007,  // client
};

enum class PushNumberStyle { Numbers, Texts };

struct PushFrameHead {
  int code = 200;
  std::string msg = "success";
  PushNumberStyle numbers = PushNumberStyle::Numbers;
};

// One entry of "gameAppointmentMessageList". Only message type 1100 is a
// booked game that has opened; the pop-up reads the three params.
struct BookedGameMessage {
  std::string addTime = "2024-05-01 10:00:00";
  std::string gameId = "101996";
  std::string messageCount = "1";
  std::string messageFunction = "1";
  std::string messageId = "9001";
  std::string messageName = "预约游戏已开服";
  std::string messageTypeId = "1100";
  std::string messageTypeName = "预约提醒";
  std::string superUserId = "10001";
  std::string gameIcon = "http://127.0.0.1/images/game-icon.png";
  std::string gameName = "仙侠世界";
  std::string openTime = "1714528800000";  // milliseconds since 1970
};

// One entry of "giftItems".
struct PushGiftItem {
  int64_t amount = 1;
  std::string desc;
  std::string mid;
  int64_t bind = 1;
  int64_t type = 1;
  std::string name;
  std::string icon;
};

// What a client frame asked for, every value taken as its text.
struct PushClientFrame {
  std::string commandId;
  std::string superUserId;
  std::string uid;
  std::string gameId;
  std::string serviceId;
  std::optional<std::string> messageId;
};

class WebSocketStandInCommands {
 public:
  // A server frame around `data` (an object).
  static std::string frame(PushCommand command, const platform::Json& data,
                           const PushFrameHead& head = {});
  static std::string frame(int commandId, const platform::Json& data,
                           const PushFrameHead& head = {});

  static std::string forcedLogout(const std::string& text, const PushFrameHead& head = {});
  static std::string heartbeatAnswer(bool haveMessageRemind, const PushFrameHead& head = {});
  static std::string bookedGames(const std::vector<BookedGameMessage>& messages,
                                 const PushFrameHead& head = {});
  static std::string loginBan(bool forbidden, const std::string& text,
                              const PushFrameHead& head = {});
  // "giftItems" is a JSON array written as a text, as the server sends it.
  static std::string customerServiceGift(bool haveGift, const std::vector<PushGiftItem>& items,
                                         const PushFrameHead& head = {});
  // The bare answer to a report that needs none (10004, 10007).
  static std::string acknowledgement(PushCommand command, const PushFrameHead& head = {});

  // A burst of frames that only refresh state, five per booked game "1" to
  // `bookedGames`: both heartbeat answers, the booked game, a gift and no
  // ban. Streamed again and again, its last booked game is the newest.
  static std::vector<std::string> stateRefreshBurst(int bookedGames);

  // A plausible frame for each command above, with something to act on
  // (a ban, a gift, a booked game of type 1100...); nothing for other ids.
  static std::optional<std::string> sample(int commandId);

  // What a quiet server answers a client frame: nothing to report (no
  // unread message, no booked game, no ban, no gift) or a bare
  // acknowledgement; nothing for ids it does not know.
  static std::optional<std::string> quietAnswer(const PushClientFrame& request);

  // A client frame as the app writes it (any JSON object with "commandId").
  static platform::Expected<PushClientFrame> parseClientFrame(std::string_view text);
  static std::string clientFrame(const PushClientFrame& frame);
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_WEBSOCKETSTANDINCOMMANDS_H_
