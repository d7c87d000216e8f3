#ifndef CHANNEL_USERCENTRE_SHARED_VLSUBILLKIND_H_
#define CHANNEL_USERCENTRE_SHARED_VLSUBILLKIND_H_

namespace channel {

// What the ledger screen ("VLSuBillVC") takes from the Mine page: which
// ledger to show (neither flag: vouchers).
struct VLSuBillKind {
  virtual ~VLSuBillKind() = default;
  bool isPtb = false;
  bool isStars = false;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_SHARED_VLSUBILLKIND_H_
