/*
 * Opens a new cashier per order; the callback is set before show, because show reports "0" at once
 * without a key window.
 */
#include "gamesdk/core/cashier/CashierPresenterPayView.h"

#include "gamesdk/core/cashier/ZRJHPayView.h"

namespace gamesdk {

void CashierPresenterPayView::payOrder(const CashierOrder& order,
                                       std::function<void(const std::string& result)> result) {
  auto cashier = ZRJHPayView::create();
  cashier->binGoodname(order.good_name, order.money, order.order_id);
  cashier->setPayBlock(std::move(result));
  cashier->show();
}

}  // namespace gamesdk
