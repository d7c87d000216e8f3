#ifndef CHANNEL_USERCENTRE_SHARED_VLSUREQUESTS_H_
#define CHANNEL_USERCENTRE_SHARED_VLSUREQUESTS_H_
// What the user centre's screens share: the request dictionary that leaves
// out missing values, the reading of the channel envelope ("a" as an
// integer, "b" the refusal text), truth values, the two device classes and
// the paging rule of its lists.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/values/Json.h"

namespace channel {

// Puts `value` under `key` only when there is one (a missing text, or a
// null JSON value, is left out rather than sent empty).
void putParameter(platform::Json& parameters, const std::string& key,
                  const std::optional<std::string>& value);
void putParameter(platform::Json& parameters, const std::string& key, const platform::Json& value);
// Puts `value` as its text (a number 501 goes as "501"): the encoded
// transport carries a dictionary of texts. A null value is left out.
void putTextParameter(platform::Json& parameters, const std::string& key,
                      const platform::Json& value);

// The envelope: "a" read as an integer (absent, or no reply, reads 0).
std::int64_t userCentreStatus(const platform::Json& reply);
// The refusal text "b", or nothing.
std::optional<std::string> userCentreMessage(const platform::Json& reply);
// A truth value of a reply: a number not 0; a text beginning (after blanks)
// with Y, y, T, t or a digit 1-9; anything else is false.
bool userCentreTruth(const platform::Json& value);
// `object[key]` as a text ("" when absent or null).
std::string userCentreText(const platform::Json& object, const char* key);

// The text every user-centre screen shows for a transport failure.
inline constexpr const char* kUserCentreServerError = "服务器错误";

// The two device classes, chosen by the key window's bottom safe-area inset.
struct UserCentreMetrics {
  double navigationBottom;  // 64, or 88 with a bottom inset
  double tabBarHeight;      // 49, or 83
  double segmentTop;        // 85, or 109
  static UserCentreMetrics current();
  static UserCentreMetrics forBottomInset(double inset);
};

// The page number of a user-centre list. A next-page request raises `page`
// before it is sent; a reply naming its page number sets `page` and
// `totalPage`; a failed request, or a reply without a page number, puts
// `page` back to its value before the request (so that page is asked
// again, never skipped, and page 1 never comes back as duplicates).
struct UserCentrePager {
  std::int64_t page = 1;
  std::int64_t totalPage = 1;

  // The first page: 1.
  std::int64_t firstPage();
  // Raises `page`; answers the number to send as "pagecode".
  std::int64_t nextPage();
  bool hasMore() const { return page < totalPage; }
  // The reply's page and total (null when it named none).
  void finished(const platform::Json& replyPage, const platform::Json& replyTotal);
  void failed();

 private:
  std::int64_t before_ = 1;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_VLSUREQUESTS_H_
