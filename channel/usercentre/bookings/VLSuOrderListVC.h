/*
 * Declares an abstract list page: a subclass supplies listPath and calls setUpList, and inherits
 * the request, cells and tap handling.
 */
#ifndef CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERLISTVC_H_
#define CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERLISTVC_H_
// What both booking lists share: the request, the rows, the row tap (the
// game box page).
#include <memory>
#include <string>

#include "channel/usercentre/bookings/VLSuOrderModel.h"
#include "channel/usercentre/shared/PagedListVC.h"
#include "platform/ui/Forward.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLSuOrderListVC : public PagedListVC<std::shared_ptr<VLSuOrderModel>> {
 public:
  VLSuOrderListVC();
  void viewWillLayoutSubviews() override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  // Equal to the row height set in setUpList; change both together. The frames of VLSuOrderCell
  // reach down to y 77, so they fit.
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
    return 90;
  }
  void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

 protected:
  void setUpList(const std::string& title);
  // Called through the request closure, not during construction, so overrides may use their own
  // members.
  virtual std::string listPath() const = 0;

 private:
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERLISTVC_H_
