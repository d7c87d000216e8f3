/*
 * Declares a reusable ledger row that keeps a copy of its entry. The labels are made in
 * awakeFromNib, which must run before a record is set or the row is laid out.
 */
#ifndef CHANNEL_USERCENTRE_WALLET_VLSUBILLCELL_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUBILLCELL_H_
// A ledger row: remark, time and the signed amount (+ for income, - for
// spending).
#include <memory>

#include "channel/usercentre/wallet/VLSuBillRecord.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLSuBillCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuBillCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::Label>& numL() const { return numL_; }
  const std::shared_ptr<platform::Label>& extL() const { return extL_; }
  // Set through setIsGet; writing it directly leaves the shown amount as it was.
  bool isGet = false;
  const VLSuBillRecord& record() const { return record_; }
  void setRecord(const VLSuBillRecord& record);
  void setIsGet(bool income);

 private:
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::Label> numL_;
  std::shared_ptr<platform::Label> extL_;
  // Kept so that setIsGet can write the amount again without being handed the record.
  VLSuBillRecord record_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUBILLCELL_H_
