/*
 * Builds a screen-sized table when the view loads, gives it weak references to the controller as
 * data source and delegate, and clears its selection before each appearance unless that is
 * switched off.
 */
#include "platform/ui/TableViewController.h"

#include "platform/ui/Screen.h"

namespace platform {

TableViewController::TableViewController(TableViewStyle style) : style_(style) {}

TableViewController::~TableViewController() = default;

std::shared_ptr<TableView> TableViewController::tableView() {
  return std::dynamic_pointer_cast<TableView>(view());
}

void TableViewController::loadView() {
  auto table = std::make_shared<TableView>(Screen::main().bounds(), style_);
  table->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
  // Null when no shared_ptr owns the controller, as for one on the stack: the table then gets
  // neither data source nor delegate.
  if (auto self = std::dynamic_pointer_cast<TableViewController>(weak_from_this().lock())) {
    table->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    table->setDelegate(std::weak_ptr<TableViewDelegate>(self));
  }
  setView(table);
}

void TableViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (!clearsSelectionOnViewWillAppear_) return;
  if (auto table = std::dynamic_pointer_cast<TableView>(viewIfLoaded()))
    table->selectRowAtIndexPath(std::nullopt, animated, TableViewScrollPosition::None);
}

}  // namespace platform
