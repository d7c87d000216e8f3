#ifndef CHANNEL_USERCENTRE_WELFARE_VLGIFTCELL_H_
#define CHANNEL_USERCENTRE_WELFARE_VLGIFTCELL_H_
// A gift-code row: its button claims the code (then the page reloads the
// kind through `doRefrsh`), or, once claimed, copies it.
#include <functional>
#include <memory>

#include "channel/usercentre/welfare/VLGiftRecord.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLGiftCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLGiftCell";
  // The delay of the copy's toast, in seconds.
  static constexpr double kCopyToastDelay = 0.1;
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& showL() const { return showL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::Button>& btn() const { return btn_; }
  std::function<void()> doRefrsh;

  const VLGiftRecord& record() const { return record_; }
  void setRecord(const VLGiftRecord& record);
  void doBtnClick(platform::Button& sender);

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> showL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::Button> btn_;
  VLGiftRecord record_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WELFARE_VLGIFTCELL_H_
