#pragma once
// One reply of a user-centre list read into a record where it arrives: the
// envelope ("a", "b"), the page number and page count as the server wrote
// them (null when absent), and the rows, each element of the row array that
// is an object read into a Row.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/values/Json.h"

namespace channel {

// Where a list's reply keeps its rows and its page numbers. An empty
// `rowsIn` or `pagesIn` is the reply itself; an empty page key is a list
// without page numbers.
struct ListReplyKeys {
  std::string_view rowsIn;
  std::string_view rows = "lists";
  std::string_view pagesIn;
  std::string_view nowPage = "now_page";
  std::string_view totalPage = "total_page";
};

template <class Row>
struct ListPage {
  std::int64_t status = 0;
  std::optional<std::string> message;
  platform::Json nowPage;
  platform::Json totalPage;
  std::vector<Row> rows;
};

namespace list_page_detail {

// `object[key]`, or null (also when `object` is no object or `key` empty).
platform::Json member(const platform::Json& object, std::string_view key);
// The part of `reply` under `key` ("" the reply itself).
platform::Json part(const platform::Json& reply, std::string_view key);
// The elements of `rows` that are objects (none when it is no array).
std::vector<const platform::Json*> objectRows(const platform::Json& rows);
void readEnvelope(const platform::Json& reply, std::int64_t& status,
                  std::optional<std::string>& message);

}  // namespace list_page_detail

template <class Row>
ListPage<Row> readListPage(const platform::Json& reply, const ListReplyKeys& keys,
                           const std::function<Row(const platform::Json&)>& readRow) {
  using namespace list_page_detail;
  ListPage<Row> page;
  readEnvelope(reply, page.status, page.message);
  const auto pages = part(reply, keys.pagesIn);
  page.nowPage = member(pages, keys.nowPage);
  page.totalPage = member(pages, keys.totalPage);
  const auto rows =
      keys.rows.empty() ? part(reply, keys.rowsIn) : member(part(reply, keys.rowsIn), keys.rows);
  for (const auto* element : objectRows(rows)) page.rows.push_back(readRow(*element));
  return page;
}

// A row read into a shared Model, for rows a screen changes in place.
template <class Model>
std::shared_ptr<Model> sharedRowFrom(const platform::Json& row) {
  return std::make_shared<Model>(Model::fromJson(row));
}

}  // namespace channel
