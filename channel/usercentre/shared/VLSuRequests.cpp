/*
 * Reads and writes the JSON of the user centre's requests, picks the layout numbers for the device
 * and keeps the page count of a list. The put functions skip missing values, and the readers turn
 * an absent key into 0, an empty text or nothing. A pager is moved by firstPage or nextPage before
 * a request, then settled by finished or failed.
 */
#include "channel/usercentre/shared/VLSuRequests.h"

#include <nlohmann/json.hpp>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

void putParameter(platform::Json& parameters, const std::string& key,
                  const std::optional<std::string>& value) {
  if (value) parameters[key] = *value;
}

void putParameter(platform::Json& parameters, const std::string& key, const platform::Json& value) {
  if (!value.is_null()) parameters[key] = value;
}

void putTextParameter(platform::Json& parameters, const std::string& key,
                      const platform::Json& value) {
  if (!value.is_null()) parameters[key] = platform::textOf(value);
}

std::int64_t userCentreStatus(const platform::Json& reply) {
  if (!reply.is_object()) return 0;
  const auto it = reply.find("a");
  return it == reply.end() ? 0 : platform::integerValue(*it);
}

std::optional<std::string> userCentreMessage(const platform::Json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto it = reply.find("b");
  if (it == reply.end() || it->is_null()) return std::nullopt;
  return platform::textOf(*it);
}

bool userCentreTruth(const platform::Json& value) {
  if (value.is_number()) return platform::doubleValue(value) != 0;
  if (value.is_boolean()) return value.get<bool>();
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                             text[i] == '\r' || text[i] == '\f' || text[i] == '\v'))
    ++i;
  // A text that is empty or all blanks leaves no character to judge. Past this point one character
  // decides: " yes" is true, "no" is false.
  if (i == text.size()) return false;
  const char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::string userCentreText(const platform::Json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  return platform::textOf(*it);
}

UserCentreMetrics UserCentreMetrics::forBottomInset(double inset) {
  if (inset > 0) return {88, 83, 109};
  return {64, 49, 85};
}

UserCentreMetrics UserCentreMetrics::current() {
  auto window = platform::Application::shared().keyWindow();
  // Without a key window the inset counts as 0, which gives the 64, 49, 85 set.
  return forBottomInset(window ? window->safeAreaInsets().bottom : 0);
}

std::int64_t UserCentrePager::firstPage() {
  // The old page is kept for a refresh too: if page 3 was reached and the refresh fails, page
  // returns to 3 and the next footer pull asks for 4.
  before_ = page;
  page = 1;
  return page;
}

std::int64_t UserCentrePager::nextPage() {
  // before_ holds one value, so a request has to be settled before the next one starts. From page
  // 2 this sends 3, and failed() goes back to 2.
  before_ = page;
  ++page;
  return page;
}

void UserCentrePager::finished(const platform::Json& replyPage, const platform::Json& replyTotal) {
  if (replyPage.is_null() || (!replyPage.is_number() && !replyPage.is_string())) {
    page = before_;
    return;
  }
  page = platform::integerValue(replyPage);
  // A reply that names its page but no total leaves the earlier total in force for hasMore().
  if (!replyTotal.is_null()) totalPage = platform::integerValue(replyTotal);
}

void UserCentrePager::failed() {
  page = before_;
}

}  // namespace channel
