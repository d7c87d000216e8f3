#ifndef CHANNEL_LOGIN_VLSUBVIEWCELL_H_
#define CHANNEL_LOGIN_VLSUBVIEWCELL_H_
// One row of the sub-account chooser (VLSubView.h): the sub-account's
// nickname and the "上次登录" mark. build() once, then the chooser fills it.
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLSubViewCell : public platform::TableViewCell {
 public:
  using TableViewCell::TableViewCell;
  void build();
  void layoutSubviews() override;

  const std::shared_ptr<platform::Label>& lastL() const { return lastL_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }

 private:
  std::shared_ptr<platform::Label> lastL_;
  std::shared_ptr<platform::Label> nameL_;
};

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLSUBVIEWCELL_H_
