#ifndef PLATFORM_UI_TABLEVIEWCONTROLLER_H_
#define PLATFORM_UI_TABLEVIEWCONTROLLER_H_
// A view controller whose view is a table view and which is that table's
// data source and delegate: subclasses override the data source and
// delegate methods and set the table up in viewDidLoad.
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <memory>

namespace platform {

class TableViewController : public ViewController,
                            public TableViewDataSource,
                            public TableViewDelegate {
 public:
  explicit TableViewController(TableViewStyle style = TableViewStyle::Plain);
  ~TableViewController() override;

  // The view (loaded on first use).
  std::shared_ptr<TableView> tableView();
  // Whether the selection is cleared each time the view is about to
  // appear (on by default).
  bool clearsSelectionOnViewWillAppear() const { return clearsSelectionOnViewWillAppear_; }
  void setClearsSelectionOnViewWillAppear(bool on) { clearsSelectionOnViewWillAppear_ = on; }

  // A table as large as the screen, with this controller as its data
  // source and delegate. Create the controller with std::make_shared.
  void loadView() override;
  void viewWillAppear(bool animated) override;

 private:
  TableViewStyle style_;
  bool clearsSelectionOnViewWillAppear_ = true;
};

}  // namespace platform

#endif  // PLATFORM_UI_TABLEVIEWCONTROLLER_H_
