#ifndef CHANNEL_PAY_VLPAYCELL_H_
#define CHANNEL_PAY_VLPAYCELL_H_
// One pay way in the pay centre's list: icon, name, the balance for the
// balance ways and the choice mark that mirrors the row's selection.
#include <memory>

#include "platform/ui/TableViewCell.h"

#include "platform/ui/Forward.h"
#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"

namespace channel {

class VLPayCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLPayCell";

  explicit VLPayCell(const std::string& reuseIdentifier = kReuseIdentifier);

  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Button>& statusBtn() const { return statusBtn_; }
  const std::shared_ptr<platform::View>& line() const { return line_; }
  const std::shared_ptr<platform::Label>& moneyL() const { return moneyL_; }
  platform::JsonBox dic;

  void setDic(const platform::Json& way);
  void setSelected(bool selected, bool animated) override;
  void layoutSubviews() override;

  // The picture of a way code, or empty for a code outside the table.
  static std::string iconNameFor(long code);

 private:
  std::shared_ptr<platform::ImageView> iconView_;
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Button> statusBtn_;
  std::shared_ptr<platform::View> line_;
  std::shared_ptr<platform::Label> moneyL_;
};

}  // namespace channel

#endif  // CHANNEL_PAY_VLPAYCELL_H_
