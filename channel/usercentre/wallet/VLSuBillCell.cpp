/*
 * Builds the three labels of a ledger row, places them and fills them in two steps. setRecord
 * stores the entry and shows its texts, then setIsGet writes the amount with its sign.
 */
#include "channel/usercentre/wallet/VLSuBillCell.h"

#include "channel/usercentre/shared/UserCentreStyle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace channel {

namespace {

using platform::Color;
using platform::Rect;

}  // namespace

void VLSuBillCell::awakeFromNib() {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(Color::white());
  timeL_ = userCentreLabel(12, Color::hex(0x999999), "bill_time");
  extL_ = userCentreLabel(14, Color::hex(0x333333), "bill_remark");
  numL_ = userCentreLabel(15, Color::hex(0x6137E7), "bill_money");
  numL_->setTextAlignment(platform::TextAlignment::Right);
  contentView()->addSubview(timeL_);
  contentView()->addSubview(extL_);
  contentView()->addSubview(numL_);
}

void VLSuBillCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  extL_->setFrame(Rect(12, 4, w - 130, 20));
  timeL_->setFrame(Rect(12, 24, w - 130, 16));
  // The amount ends 12 from the right edge (w - 122 + 110 = w - 12) and is 45 high, the row height
  // VLSuBillVC sets.
  numL_->setFrame(Rect(w - 122, 0, 110, 45));
}

void VLSuBillCell::setRecord(const VLSuBillRecord& record) {
  record_ = record;
  timeL_->setText(record_.time);
  extL_->setText(record_.remark);
}

// Reads the stored record, so setRecord has to run first: money "5.00" becomes "+5.00" or "-5.00".
void VLSuBillCell::setIsGet(bool income) {
  isGet = income;
  numL_->setText(std::string(income ? "+" : "-") + record_.money);
}

}  // namespace channel
