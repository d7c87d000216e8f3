/*
 * Declares a table row that keeps a copy of its server record beside the views showing it, so a
 * caller can read back what was last set.
 */
#ifndef CHANNEL_USERCENTRE_WELFARE_VLSERVERCELL_H_
#define CHANNEL_USERCENTRE_WELFARE_VLSERVERCELL_H_
// A server row: name, opening day and hour, and "已开服" or "未开服".
#include <memory>

#include "channel/usercentre/welfare/VLServerRecord.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLServerCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLServerCell";
  using TableViewCell::TableViewCell;
  // Has to run before layoutSubviews or setRecord, since both use the views made here without
  // checking for null.
  void awakeFromNib();
  void layoutSubviews() override;

  const std::shared_ptr<platform::Label>& statusL() const { return statusL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::Label>& serverL() const { return serverL_; }
  const std::shared_ptr<platform::ImageView>& pointIcon() const { return pointIcon_; }
  const VLServerRecord& record() const { return record_; }
  // Replaces the kept record and rewrites the labels; it may be called again whenever the cell is
  // reused.
  void setRecord(const VLServerRecord& record);

 private:
  std::shared_ptr<platform::Label> statusL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::Label> serverL_;
  std::shared_ptr<platform::ImageView> pointIcon_;
  VLServerRecord record_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WELFARE_VLSERVERCELL_H_
