#ifndef CHANNEL_USERCENTRE_POSTS_VLPINGLISTVC_H_
#define CHANNEL_USERCENTRE_POSTS_VLPINGLISTVC_H_
// What the game's two comment lists (VLPingVC, VLPingTwoVC) share: rows of
// shared records loaded from page 1 when set up and through the footer for
// further pages, following UserCentrePager (a failed page, or a reply
// without a page number, is asked again), and the input bar that sends a
// comment.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "channel/usercentre/posts/VLInputViewDelegate.h"
#include "channel/usercentre/posts/VLPingModel.h"
#include "channel/usercentre/shared/PagedListVC.h"
#include "platform/ui/Forward.h"
#include "platform/values/Json.h"

namespace channel {

class VLInputView;

// What the two comment lists share: the rows (shared records), paging and
// sending.
class VLPingListVC : public PagedListVC<std::shared_ptr<VLPingModel>>, public VLInputViewDelegate {
 public:
  VLPingListVC();
  // Built on first read; its delegate is the screen.
  const std::shared_ptr<VLInputView>& inputView();
  // Puts the bar (made and added last when needed) at the rest height with
  // its bottom edge on `bottom`; answers its top.
  double placeInputView(double bottom);

  // Posts "Sdkcomments/commit" with `text` as it is; toasts the reply's "b"
  // (or "服务器错误").
  void doCommitWithText(const std::string& text);
  void inputViewDidClickSendButton(VLInputView& inputView) override;

  // The record of `row` (nullptr past the end).
  std::shared_ptr<VLPingModel> record(long row) const;

 protected:
  virtual const char* listPath() const = 0;
  // The list's own parameters ("px" or "comments_id").
  virtual void addListParameters(platform::Json& body) const = 0;
  // The commit's own parameters ("pid" on the detail screen).
  virtual void addCommitParameters(platform::Json&) const {}
  void toast(const std::optional<std::string>& text);

 private:
  platform::Json listParameters(std::int64_t pagecode) const;

  std::shared_ptr<VLInputView> inputView_;
};

// Has `table` load its rows named `identifier` from the comment nibs.
void registerPingCellFactory(platform::TableView& table, const char* identifier);

// The key window's bottom safe-area inset (0 without a key window).
double pingKeyWindowBottomInset();

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPINGLISTVC_H_
