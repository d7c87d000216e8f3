#include "channel/usercentre/shared/PagedList.h"

#include <nlohmann/json.hpp>

#include "channel/ui/KVDMessage.h"
#include "channel/wire/KVDTevNetTool.h"
#include "platform/net/HttpError.h"

namespace channel {

PagedListCore::PagedListCore(VLRefreshViewController& host, Setup setup)
    : host_(host), setup_(std::move(setup)) {}

void PagedListCore::syncPages() {
  host_.page = static_cast<std::int32_t>(pager_.page);
  host_.totalPage = static_cast<std::int32_t>(pager_.totalPage);
}

bool PagedListCore::begin(bool first, std::int64_t& pagecode, std::uint64_t& ticket) {
  if (!first && inFlight_) {
    // The footer ends now; the request out decides the footer's state.
    host_.tableViewDidFinishTriggerHeader(false, false);
    return false;
  }
  pagecode = first ? pager_.firstPage() : pager_.nextPage();
  syncPages();
  inFlight_ = true;
  ticket = ++ticket_;
  return true;
}

void PagedListCore::failed(bool first) {
  inFlight_ = false;
  pager_.failed();
  syncPages();
  host_.tableViewDidFinishTriggerHeader(first, false);
}

bool PagedListCore::accepted(bool first, std::int64_t status,
                             const std::optional<std::string>& message,
                             const platform::Json& nowPage, const platform::Json& totalPage) {
  inFlight_ = false;
  if (first && setup_.checksStatus && status != 1) {
    pager_.failed();
    syncPages();
    KVDMessage::showMessage(message, host_.view());
    // Nothing else: rows, counters and footer stay as they were. Only a
    // pull of the pull-down header is ended, or its spinner would turn on
    // with nothing left to stop it.
    if (host_.isHeaderRefreshing()) host_.tableViewDidFinishTriggerHeader(true, false);
    return false;
  }
  // The page count is the first page's; a next page names only its number.
  pager_.finished(nowPage, first ? totalPage : platform::Json());
  syncPages();
  const bool namesPage = nowPage.is_number() || nowPage.is_string();
  if (!first && !namesPage) {
    // Asked again rather than appended: the reply may repeat rows shown.
    host_.tableViewDidFinishTriggerHeader(false, false);
    return false;
  }
  return true;
}

void PagedListCore::finished(bool first) {
  if (first) host_.setShowRefreshFooter(true);
  host_.tableViewDidFinishTriggerHeader(first, true);
}

void PagedListCore::post(std::int64_t pagecode, ReplyReader read, std::function<void()> fail) {
  KVDTevNetTool::sharedTool().PostReadingWithURLString(
      setup_.path(), setup_.body(pagecode), std::move(read),
      platform::bindWeak(&host_, [fail = std::move(fail)](VLRefreshViewController&,
                                                          const platform::HttpError&) { fail(); }));
}

}  // namespace channel
