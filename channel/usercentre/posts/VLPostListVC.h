#ifndef CHANNEL_USERCENTRE_POSTS_VLPOSTLISTVC_H_
#define CHANNEL_USERCENTRE_POSTS_VLPOSTLISTVC_H_
// What the game's two post lists share (VLActivityVC, VLStrategyVC): they
// load page 1 when their view loads, show an empty view while the list is
// empty, take further pages through the footer, and push a post's page
// (VLSuWebVC, empty title) on a tap. The page number follows
// UserCentrePager: a failed page, or a reply without its page number, puts
// it back so the same page is asked again.
#include <memory>
#include <string>

#include "channel/usercentre/posts/VLPostRecord.h"
#include "channel/usercentre/shared/PagedListVC.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

// What the two post lists share.
class VLPostListVC : public PagedListVC<VLPostRecord> {
 public:
  VLPostListVC();
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

  // Built on first read: the picture and the empty-list text.
  const std::shared_ptr<platform::View>& tempView();

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(platform::TableView& table,
                               const platform::IndexPath& indexPath) override;

  // The post at `row` (an empty record past the end).
  VLPostRecord post(long row) const;

 protected:
  virtual const char* path() const = 0;
  virtual const char* emptyText() const = 0;
  virtual const char* cellIdentifier() const = 0;
  virtual bool pullsDown() const = 0;
  virtual void fill(platform::TableViewCell& cell, const VLPostRecord& post) const = 0;

 private:
  void showEmptyView();

  std::shared_ptr<platform::View> tempView_;
};

// Pushes a post's page (VLSuWebVC with an empty title) on the navigation
// controller that `from` shows in.
void pushPostPage(platform::ViewController& from, const std::string& address);

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPOSTLISTVC_H_
