#include "channel/usercentre/VLSuBillCell.h"

#include "channel/usercentre/UserCentreStyle.h"
#include "channel/usercentre/VLSuRequests.h"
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
  timeL = userCentreLabel(12, Color::hex(0x999999), "bill_time");
  extL = userCentreLabel(14, Color::hex(0x333333), "bill_remark");
  numL = userCentreLabel(15, Color::hex(0x6137E7), "bill_money");
  numL->setTextAlignment(platform::TextAlignment::Right);
  contentView()->addSubview(timeL);
  contentView()->addSubview(extL);
  contentView()->addSubview(numL);
}

void VLSuBillCell::layoutSubviews() {
  TableViewCell::layoutSubviews();
  const double w = bounds().width();
  extL->setFrame(Rect(12, 4, w - 130, 20));
  timeL->setFrame(Rect(12, 24, w - 130, 16));
  numL->setFrame(Rect(w - 122, 0, 110, 45));
}

void VLSuBillCell::setRecord(const VLSuBillRecord& record) {
  record_ = record;
  timeL->setText(record_.time);
  extL->setText(record_.remark);
}

void VLSuBillCell::setIsGet(bool income) {
  isGet = income;
  numL->setText(std::string(income ? "+" : "-") + record_.money);
}

}  // namespace channel
