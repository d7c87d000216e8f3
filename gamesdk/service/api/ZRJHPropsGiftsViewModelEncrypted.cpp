// The encrypted requests under "/api/v1" and the privilege-4 GET.
#include <chrono>
#include <nlohmann/json.hpp>

#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/core/popups/WebAddressOpening.h"
#include "gamesdk/service/api/ActivityReply.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/helpers/SafeDictionary.h"
#include "gamesdk/service/helpers/ZRJHDataFormat.h"
#include "gamesdk/service/records/CoinShopRecords.h"
#include "gamesdk/service/records/QuestionnaireRecords.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/net/PercentEncoding.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Screen.h"
#include "platform/values/RecordMapper.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

using platform::Json;

// `path` must start with a slash, as it is appended directly: "/question/list" becomes
// "/api/v1/question/list" on the operations server.
std::string apiUrl(std::string_view path) {
  return operationsServerUrl("/api/v1" + std::string(path));
}

// Turns the array under `key` into records, in the order of the reply; recommendSections treats an
// empty result as a section to leave out.
std::vector<ZRJHVoucherListModel> gamesOf(const Json& data, std::string_view key) {
  std::vector<ZRJHVoucherListModel> games;
  for (const auto& element : hux_safeMutableArrayAllKey(data, key))
    games.push_back(platform::recordFrom<ZRJHVoucherListModel>(element));
  return games;
}

ZRJHGameRecommendListModel recommendSection(std::string title,
                                            std::vector<ZRJHVoucherListModel> games,
                                            std::int64_t type) {
  ZRJHGameRecommendListModel section;
  section.sectionTitle = std::move(title);
  section.voucherList = std::move(games);
  section.sectionType = type;
  return section;
}

// The sections in the order and with the flags of the layout.
std::vector<ZRJHGameRecommendListModel> recommendSections(const Json& data,
                                                          platform::DesignOrientation canvas) {
  // The landscape list shows the starting games in the trailer's section.
  const bool startingJoinTrailer = canvas == platform::DesignOrientation::Landscape;
  auto trailer = gamesOf(data, "trailerGames");
  auto starting = gamesOf(data, "theStartingGames");
  auto quality = gamesOf(data, "highQualityGames");
  std::vector<ZRJHGameRecommendListModel> sections;
  // Example with one trailer and two starting games: landscape gives one section of three games
  // with both titles, portrait gives a trailer section of one and a starting section of two. The
  // quality section follows in either case.
  if (!trailer.empty()) {
    auto section = recommendSection("新游预告", trailer, 0);
    if (startingJoinTrailer && !starting.empty()) {
      section.secondTitle = "新游首发";
      // Takes each game by copy, so the flag marks only the entries joined to the trailer section
      // and `starting` stays intact for the test below.
      for (auto game : starting) {
        game.lanIsYugaoShoufa = true;
        section.voucherList.push_back(std::move(game));
      }
    }
    sections.push_back(std::move(section));
  }
  // The starting games get their own section unless they were joined above. In landscape that
  // leaves the case without trailer games, where there is no section to join; dropping the second
  // half of the condition would list them twice.
  if (!starting.empty() && (!startingJoinTrailer || trailer.empty())) {
    // Only the landscape layout gets this flag; in portrait the games go into the section
    // unmarked.
    if (startingJoinTrailer)
      for (auto& game : starting) game.lanIsShoufa = true;
    sections.push_back(recommendSection("新游首发", starting, 1));
  }
  if (!quality.empty()) sections.push_back(recommendSection("精品推荐", quality, 2));
  return sections;
}

// Each question whose "contents" is a JSON array gets one unselected option
// per element; other questions keep their options.
void parseQuestionOptions(ZRJHQuestionAireModel& theme) {
  // Iterates by reference because the options are written back into the theme.
  for (auto& question : theme.list) {
    const auto parsed = ZRJHDataFormat::arrayWithJsonString(question.contents);
    // Text that does not parse and JSON that is not an array are both skipped, which leaves the
    // options the record came with.
    if (!parsed || !parsed->is_array()) continue;
    std::vector<QuestionOptionModel> options;
    // Elements go through textOf, so an option need not be a JSON string. `false` is the
    // unselected state.
    for (const auto& element : *parsed) options.push_back({false, platform::textOf(element)});
    question.options = std::move(options);
  }
}

// Used for the reply to a submitted answer. getQuestionAireWithInfoModel does the same two steps
// itself because it adds the gifts in between.
ZRJHQuestionAireModel questionnaireOf(const Json& reply) {
  auto theme = platform::recordFrom<ZRJHQuestionAireModel>(activityDataDictionary(reply));
  parseQuestionOptions(theme);
  return theme;
}

// Milliseconds with whole-second precision: the time is cut to seconds and then multiplied, so
// 12.9 seconds after the epoch gives "12000".
std::string clickTimeMilliseconds() {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(platform::wallNow().time_since_epoch());
  return std::to_string(static_cast<long long>(seconds.count()) * 1000);
}

}  // namespace

void ZRJHPropsGiftsViewModel::getShopListWithUserInfo(const ZRJSuperRoleModel& role,
                                                      SectionsSuccess success, Failure failure) {
  // "userId" carries the role's super_user_id, not its role_id.
  const Json body = {{"gameId", ZRJHDataFormat::ZRJHGetGameID()},
                     {"platformId", role.platform_id},
                     {"userId", role.super_user_id}};
  ZRJHNetworkManager::cryptPostWithURL(
      apiUrl("/gameRecommend/findGameRecommendList"), body,
      [success = std::move(success)](const Json& reply) {
        // Another code ends the request without a callback.
        if (!isActivitySuccess(reply)) return;
        // The screen belongs to the main queue: read it and build there.
        platform::mainQueue()->async([success, data = activityDataDictionary(reply)] {
          // The orientation is taken when the reply is handled, not when the request was sent, so
          // a rotation in between is respected. Equal width and height count as portrait.
          const auto bounds = platform::Screen::main().bounds();
          callIfSet(success, recommendSections(data, bounds.size.width > bounds.size.height
                                                         ? platform::DesignOrientation::Landscape
                                                         : platform::DesignOrientation::Portrait));
        });
      },
      std::move(failure));
}

void ZRJHPropsGiftsViewModel::recommendAppointmentWithUserInfo(const ZRJSuperRoleModel& role,
                                                               const ZRJHVoucherListModel& game,
                                                               JsonSuccess success,
                                                               Failure failure) {
  // "gameId" is the game being booked here, while the running game goes into "currentGameId". In
  // the other bodies of this file "gameId" is the running game.
  const Json body = {{"currentGameId", ZRJHDataFormat::ZRJHGetGameID()},
                     {"gameId", game.ID},
                     {"platformId", role.platform_id},
                     {"userId", role.super_user_id},
                     {"openTime", game.openTime},
                     {"gameName", game.gameName},
                     {"gameIcon", game.gameBigIcon}};
  ZRJHNetworkManager::cryptPostWithURL(
      apiUrl("/download/bookingGameLog/insert"), body,
      [success = std::move(success)](const Json& reply) {
        if (isActivitySuccess(reply)) callIfSet(success, activityDataDictionary(reply));
      },
      std::move(failure));
}

// Records a download click and then opens the address the server answers with. It takes no
// callbacks; the outcome shows only on the screen.
void ZRJHPropsGiftsViewModel::gameDownWithUserInfo(const ZRJSuperRoleModel& role,
                                                   const std::string& targetGameId) {
  const Json body = {{"gameId", ZRJHDataFormat::ZRJHGetGameID()},
                     {"identification", platform::DeviceInfo::current().identifierForVendor()},
                     {"platformId", role.platform_id},
                     {"serviceId", role.service_id},
                     {"targetGameId", targetGameId},
                     {"osType", "2"},
                     {"clickDownloadTime", clickTimeMilliseconds()}};
  ZRJHNetworkManager::cryptPostWithURL(
      apiUrl("/newStat/downloadLog/add"), body,
      [](const Json& reply) {
        // The message has two roles: on "200" it is the address to open, on another code it is the
        // text shown to the player.
        const std::string message = activityMessage(reply);
        if (!isActivitySuccess(reply)) {
          showActivityHudText(message);
          return;
        }
        // Requires a real "msg" in the reply, so that a text activityMessage may have taken from
        // elsewhere is not opened as an address.
        if (!reply.is_object() || !reply.contains("msg") || message.empty()) return;
        // Moves to the main queue for the opening; the message is copied because the reply does
        // not outlive this callback.
        platform::mainQueue()->async([message] { openWebAddress(message, "download record"); });
      },
      nullptr);
}

// Two requests in a row: the questionnaire first, then the gifts of its theme. `success` runs
// once, after the second, with a theme that holds both the gifts and the parsed options.
void ZRJHPropsGiftsViewModel::getQuestionAireWithInfoModel(const ZRJSuperRoleModel& role,
                                                           QuestionnaireSuccess success,
                                                           Failure failure) {
  // The role has two ids: "roleId" is superrole_id and "playerId" is role_id. Swapping them would
  // still compile, as both are sent as plain values.
  const Json body = {{"superUserId", role.super_user_id},
                     {"gameId", ZRJHDataFormat::ZRJHGetGameID()},
                     {"roleId", role.superrole_id},
                     {"playerId", role.role_id},
                     {"roleName", role.role_name}};
  ZRJHNetworkManager::cryptPostWithURL(
      apiUrl("/question/list"), body,
      [success = std::move(success)](const Json& reply) {
        if (!isActivitySuccess(reply)) return;
        auto theme = platform::recordFrom<ZRJHQuestionAireModel>(activityDataDictionary(reply));
        // Copied before the call, because the same argument list moves `theme` into the lambda and
        // the order of evaluation is not fixed.
        const std::string themeId = theme.themeId;
        // A temporary client is enough: the gift request uses none of its members and its
        // callbacks do not capture it.
        ZRJHPropsGiftsViewModel().getQuestionGiftListWithThemeId(
            themeId,
            [success, theme = std::move(theme)](const std::vector<QuestionGift>& gifts) mutable {
              // The lambda is mutable because it completes its own copy of the theme before
              // passing it on.
              theme.questionGiftList = gifts;
              parseQuestionOptions(theme);
              callIfSet(success, theme);
            },
            [](const std::optional<std::string>&) {});
      },
      std::move(failure));
}

void ZRJHPropsGiftsViewModel::getQuestionGiftListWithThemeId(const std::string& themeId,
                                                             QuestionGiftsSuccess success,
                                                             Failure failure) {
  const Json body = {{"gameId", ZRJHDataFormat::ZRJHGetGameID()}, {"themeId", themeId}};
  ZRJHNetworkManager::cryptPostWithURL(
      apiUrl("/question/questionGift/list"), body,
      [success = std::move(success)](const Json& reply) {
        if (!isActivitySuccess(reply)) return;
        const Json data = hux_safeArrayForKeyPath(reply, "data");
        std::vector<QuestionGift> gifts;
        // Only the first element of "data" is read; its "items" are the gifts. With empty data, or
        // a first element that is not an object, the list stays empty.
        if (!data.empty() && data.front().is_object())
          for (const auto& element : hux_safeMutableArrayAllKey(data.front(), "items"))
            gifts.push_back(platform::recordFrom<QuestionGift>(element));
        // Runs for an empty list too. getQuestionAireWithInfoModel depends on this, since a theme
        // without gifts would otherwise never reach its caller.
        callIfSet(success, gifts);
      },
      std::move(failure));
}

// Changes the caller's `params`: "steps" is removed from it, because that value belongs in the
// path and not in the body. With steps "2" and one answer key, the path ends in "/select/2" and
// the body holds the answer plus the role fields.
void ZRJHPropsGiftsViewModel::submitQuestionAireWithInfoModel(const ZRJSuperRoleModel& role,
                                                              platform::Json& params,
                                                              QuestionnaireSuccess success,
                                                              Failure failure) {
  std::string steps;
  if (params.is_object() && params.contains("steps")) {
    steps = platform::textOf(params["steps"]);
    // Has to follow the reading of the value and precede the copy into `body`.
    params.erase("steps");
  }
  // Params that are not an object are replaced by an empty one, as the assignments below need an
  // object to write into.
  Json body = params.is_object() ? params : Json::object();
  // These assignments come after the copy, so a key of the same name in `params` is overwritten by
  // the role's value.
  body["superUserId"] = role.super_user_id;
  body["roleId"] = role.superrole_id;
  body["playerId"] = role.role_id;
  body["roleName"] = role.role_name;
  body["gameId"] = ZRJHDataFormat::ZRJHGetGameID();
  // The platform comes from the SDK instance here, unlike the bodies above that take it from the
  // role; without one, an empty string is sent.
  body["platformId"] = ZRPropsSDK::sharedInstance().platformId().value_or("");
  body["serviceId"] = role.service_id;
  ZRJHNetworkManager::cryptPostWithURL(
      apiUrl("/question/answer/select/" + platform::encodePathSegment(steps)), body,
      [success = std::move(success)](const Json& reply) {
        // The reply holds a questionnaire again, so it gets the same option parsing as the first
        // one. The theme's gifts are not requested anew.
        if (isActivitySuccess(reply)) callIfSet(success, questionnaireOf(reply));
      },
      std::move(failure));
}

void ZRJHPropsGiftsViewModel::findPrivilege4WithInfoModel(const ZRJSuperRoleModel& role,
                                                          TextSuccess success, Failure failure) {
  // Both ids are encoded separately, so a slash inside one cannot split it into further path
  // segments.
  const std::string path = "/privileges/api/findPrivilege4/" +
                           platform::encodePathSegment(ZRJHDataFormat::ZRJHGetGameID()) + "/" +
                           platform::encodePathSegment(role.superrole_id);
  // No query is passed, as the path already carries all the values.
  ZRJHNetworkManager::getWithURL(
      apiUrl(path), nullptr,
      [success = std::move(success)](const Json& reply) {
        if (!isActivitySuccess(reply)) return;
        const auto data = reply.find("data");
        std::string text;
        // Only a string or a number is turned into text. Any other type, or a missing "data",
        // gives an empty string, and `success` still runs with it.
        if (data != reply.end() && (data->is_string() || data->is_number()))
          text = platform::textOf(*data);
        callIfSet(success, text);
      },
      std::move(failure));
}

}  // namespace gamesdk
