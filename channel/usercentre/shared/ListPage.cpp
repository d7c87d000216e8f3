/*
 * Splits a list reply into status, message, page numbers and rows, reading absent page numbers as
 * null. It keeps no state: results go into the caller's references and rows to eachRow.
 */
#include "channel/usercentre/shared/ListPage.h"

#include <nlohmann/json.hpp>

#include "channel/usercentre/shared/VLSuRequests.h"

namespace channel::list_page_detail {

namespace {

// `object[key]`, or null (also when `object` is no object or `key` empty).
platform::Json member(const platform::Json& object, std::string_view key) {
  if (key.empty() || !object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? platform::Json(nullptr) : *it;
}

// The part of `reply` under `key` ("" the reply itself).
platform::Json part(const platform::Json& reply, std::string_view key) {
  return key.empty() ? reply : member(reply, key);
}

}  // namespace

// Rows are read whatever the status is; refusing a page is left to the caller.
void readPage(const platform::Json& reply, const ListReplyKeys& keys, std::int64_t& status,
              std::optional<std::string>& message, platform::JsonBox& nowPage,
              platform::JsonBox& totalPage,
              const std::function<void(const platform::Json&)>& eachRow) {
  status = userCentreStatus(reply);
  message = userCentreMessage(reply);
  const auto pages = part(reply, keys.pagesIn);
  nowPage = member(pages, keys.nowPage);
  totalPage = member(pages, keys.totalPage);
  // With the default keys this is reply["lists"]; with rowsIn "data" it is reply["data"]["lists"].
  // An empty rows key means that the part named by rowsIn is itself the array.
  const auto rows =
      keys.rows.empty() ? part(reply, keys.rowsIn) : member(part(reply, keys.rowsIn), keys.rows);
  // The outputs above are already set, so a reply without a row array still delivers them.
  if (!rows.is_array()) return;
  for (const auto& element : rows)
    if (element.is_object()) eachRow(element);
}

}  // namespace channel::list_page_detail
