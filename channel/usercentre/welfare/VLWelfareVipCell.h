#ifndef CHANNEL_USERCENTRE_WELFARE_VLWELFAREVIPCELL_H_
#define CHANNEL_USERCENTRE_WELFARE_VLWELFAREVIPCELL_H_
// One row of the welfare page's VIP table: label 10 shows the level, label 11
// the recharge; the first row is the table's header.
#include "channel/usercentre/welfare/VLWelfareRecords.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLWelfareVipCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLWelfareVipCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  const VLWelfareVipRow& record() const { return record_; }
  void setRecord(const VLWelfareVipRow& record);
  bool isFirst() const { return isFirst_; }
  void setIsFirst(bool isFirst);

 private:
  VLWelfareVipRow record_;
  bool isFirst_ = false;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WELFARE_VLWELFAREVIPCELL_H_
