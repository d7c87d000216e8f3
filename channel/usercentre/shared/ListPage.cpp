#include "channel/usercentre/shared/ListPage.h"

#include <nlohmann/json.hpp>

#include "channel/usercentre/shared/VLSuRequests.h"

namespace channel::list_page_detail {

platform::Json member(const platform::Json& object, std::string_view key) {
  if (key.empty() || !object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? platform::Json(nullptr) : *it;
}

platform::Json part(const platform::Json& reply, std::string_view key) {
  return key.empty() ? reply : member(reply, key);
}

std::vector<const platform::Json*> objectRows(const platform::Json& rows) {
  std::vector<const platform::Json*> out;
  if (!rows.is_array()) return out;
  for (const auto& element : rows)
    if (element.is_object()) out.push_back(&element);
  return out;
}

void readEnvelope(const platform::Json& reply, std::int64_t& status,
                  std::optional<std::string>& message) {
  status = userCentreStatus(reply);
  message = userCentreMessage(reply);
}

}  // namespace channel::list_page_detail
