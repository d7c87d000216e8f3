#ifndef CHANNEL_USERCENTRE_SHARED_LISTPAGE_H_
#define CHANNEL_USERCENTRE_SHARED_LISTPAGE_H_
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

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"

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
  platform::JsonBox nowPage;
  platform::JsonBox totalPage;
  std::vector<Row> rows;
};

namespace list_page_detail {

// Reads the envelope and the page numbers of `reply` and hands each object
// row to `eachRow`, in order.
void readPage(const platform::Json& reply, const ListReplyKeys& keys, std::int64_t& status,
              std::optional<std::string>& message, platform::JsonBox& nowPage,
              platform::JsonBox& totalPage,
              const std::function<void(const platform::Json&)>& eachRow);

}  // namespace list_page_detail

template <class Row>
ListPage<Row> readListPage(const platform::Json& reply, const ListReplyKeys& keys,
                           const std::function<Row(const platform::Json&)>& readRow) {
  ListPage<Row> page;
  list_page_detail::readPage(reply, keys, page.status, page.message, page.nowPage, page.totalPage,
                             [&](const platform::Json& row) { page.rows.push_back(readRow(row)); });
  return page;
}

// A row read into a shared Model, for rows a screen changes in place.
template <class Model>
std::shared_ptr<Model> sharedRowFrom(const platform::Json& row) {
  return std::make_shared<Model>(Model::fromJson(row));
}

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_LISTPAGE_H_
