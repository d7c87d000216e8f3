#ifndef GAMESDK_CORE_CASHIER_CASHIERPRESENTERPAYVIEW_H_
#define GAMESDK_CORE_CASHIER_CASHIERPRESENTERPAYVIEW_H_
// The core's cashier seam answered by the H5 cashier: each order gets a new
// ZRJHPayView on the key window, whose pay callback is the core's result
// callback ("1" paid; anything else not paid, exactly once).
#include "gamesdk/core/CorePopups.h"

namespace gamesdk {

class CashierPresenterPayView final : public CashierPresenter {
 public:
  void payOrder(const CashierOrder& order,
                std::function<void(const std::string& result)> result) override;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_CASHIER_CASHIERPRESENTERPAYVIEW_H_
