#ifndef CHANNEL_USERCENTRE_SHARED_PAGEDLIST_H_
#define CHANNEL_USERCENTRE_SHARED_PAGEDLIST_H_
// The rows of a user-centre list and the one way they are paged: the request
// of page 1 (the pull-down, a tab or a sort change) or of the next page (the
// footer), the page number (UserCentrePager: a failed page, or a reply naming
// no page number, is asked again), the rows read into records as the reply
// arrives, and the host's footer ("已全部加载完毕" once the last page is in).
//
// A reply is read into its ListPage on the transport's session queue (the
// row reader must be a pure function of the row); the finished page is then
// applied on the main queue, which alone keeps the pager, the request
// ticket, the rows and the footer. Nothing is applied once the host is gone.
//
// A list whose replies carry the envelope refuses a first page whose "a" is
// not 1: it toasts its "b" and nothing else happens (rows, counters and the
// footer stay as they were, no finishing call), but that a pull of the
// pull-down header is ended, so its spinner stops. A next page is taken whatever
// its status: its rows are appended and the page number it names becomes the
// page (also another than the one asked); the page count stays the first
// page's. A next page is not asked while another request is out; a new first
// page drops the replies of the requests before it.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/shared/ListPage.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/wire/ReplyReader.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"

namespace channel {

// What does not depend on the row type.
class PagedListCore {
 public:
  struct Setup {
    ListReplyKeys keys;
    // Whether the replies carry the envelope that may refuse a page.
    bool checksStatus = false;
    // The address, asked at each request (a ledger changes it with its tab).
    std::function<std::string()> path;
    // The form of one request; `pagecode` is the page asked.
    std::function<platform::Json(std::int64_t pagecode)> body;
  };

  PagedListCore(VLRefreshViewController& host, Setup setup);

  const UserCentrePager& pager() const { return pager_; }

 protected:
  // Starts a request; false when a next page waits for another request.
  bool begin(bool first, std::int64_t& pagecode, std::uint64_t& ticket);
  // Whether the reply to `ticket` still counts.
  bool current(std::uint64_t ticket) const { return ticket == ticket_; }
  void failed(bool first);
  // Answers whether the page's rows are to be taken.
  bool accepted(bool first, std::int64_t status, const std::optional<std::string>& message,
                const platform::Json& nowPage, const platform::Json& totalPage);
  void finished(bool first);
  // Sends the request of `pagecode`; `read` runs off the main queue, its
  // step and `fail` on it, both dropped once the host is gone.
  void post(std::int64_t pagecode, ReplyReader read, std::function<void()> fail);

  VLRefreshViewController& host_;
  Setup setup_;

 private:
  void syncPages();

  UserCentrePager pager_;
  std::uint64_t ticket_ = 0;
  bool inFlight_ = false;
};

template <class Row>
class PagedList : public PagedListCore {
 public:
  using RowReader = std::function<Row(const platform::Json&)>;

  PagedList(VLRefreshViewController& host, Setup setup, RowReader readRow)
      : PagedListCore(host, std::move(setup)), readRow_(std::move(readRow)) {}

  // Runs after new rows are in, before the table reloads.
  void setOnRows(std::function<void(bool first)> onRows) { onRows_ = std::move(onRows); }
  // Reads what a taken first page says beside its rows, before its rows are in.
  void setOnFirstReply(std::function<void(const platform::Json& reply)> onFirstReply) {
    onFirstReply_ = std::move(onFirstReply);
  }

  void loadFirstPage() { load(true); }
  void loadNextPage() { load(false); }

  const std::vector<Row>& rows() const { return rows_; }
  long count() const { return static_cast<long>(rows_.size()); }
  // The row at `index`, or null past the end.
  const Row* row(long index) const {
    return index >= 0 && static_cast<std::size_t>(index) < rows_.size()
               ? &rows_[static_cast<std::size_t>(index)]
               : nullptr;
  }
  void clear() { rows_.clear(); }

 private:
  // A page as read off the main queue, with the whole reply when the first
  // page's reply is asked for.
  struct Received {
    ListPage<Row> page;
    platform::JsonBox firstReply;
  };

  void load(bool first) {
    std::int64_t pagecode = 0;
    std::uint64_t ticket = 0;
    if (!begin(first, pagecode, ticket)) return;
    const bool keepsReply = first && onFirstReply_;
    post(pagecode,
         readThen(
             [keys = setup_.keys, readRow = readRow_, keepsReply](const platform::Json& reply) {
               return Received{readListPage<Row>(reply, keys, readRow),
                               keepsReply ? platform::JsonBox(reply) : platform::JsonBox()};
             },
             platform::bindWeak(&host_,
                                [this, first, ticket](VLRefreshViewController&, Received received) {
                                  if (!current(ticket)) return;
                                  apply(first, std::move(received));
                                })),
         [this, first, ticket] {
           if (current(ticket)) failed(first);
         });
  }

  void apply(bool first, Received received) {
    auto& page = received.page;
    if (!accepted(first, page.status, page.message, *page.nowPage, *page.totalPage)) return;
    if (first && onFirstReply_) onFirstReply_(*received.firstReply);
    if (first) rows_.clear();
    for (auto& r : page.rows) rows_.push_back(std::move(r));
    if (onRows_) onRows_(first);
    finished(first);
  }

  RowReader readRow_;
  std::function<void(bool first)> onRows_;
  std::function<void(const platform::Json& reply)> onFirstReply_;
  std::vector<Row> rows_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_PAGEDLIST_H_
