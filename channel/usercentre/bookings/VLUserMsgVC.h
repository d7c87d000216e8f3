/*
 * Declares the message list screen, which joins the shared paging list with the badge refresh
 * interface. The base holds the rows, while this class supplies cells, row height and taps. Rows
 * are shared pointers so that a late read reply changes the very message the list shows.
 */
#ifndef CHANNEL_USERCENTRE_BOOKINGS_VLUSERMSGVC_H_
#define CHANNEL_USERCENTRE_BOOKINGS_VLUSERMSGVC_H_
// The message centre ("VLUserMsgVC"): a row opens the message's page and
// marks it read, then runs the badge refresh.
#include <memory>

#include "channel/usercentre/bookings/VLUserMsgModel.h"
#include "channel/usercentre/shared/PagedListVC.h"
#include "channel/usercentre/shared/VLSuBadgeRefreshing.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLUserMsgVC : public PagedListVC<std::shared_ptr<VLUserMsgModel>>,
                    public VLSuBadgeRefreshing {
 public:
  static constexpr const char* kScene = "VLUserMsgVC";

  VLUserMsgVC();

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  // The model must not be null, as its id is read at once; path names the row to reload after the
  // reply.
  void readNewsWithModel(std::shared_ptr<VLUserMsgModel> model, const platform::IndexPath& path);

  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
    return 82;
  }
  void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

 private:
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_BOOKINGS_VLUSERMSGVC_H_
