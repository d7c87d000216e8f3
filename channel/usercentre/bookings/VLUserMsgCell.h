/*
 * Declares the table row for one message, which holds its views and a shared pointer to the
 * message on show. The view accessors return null pointers until awakeFromNib has run.
 */
#ifndef CHANNEL_USERCENTRE_BOOKINGS_VLUSERMSGCELL_H_
#define CHANNEL_USERCENTRE_BOOKINGS_VLUSERMSGCELL_H_
// A message row: title, time, content and the unread dot.
#include <memory>

#include "channel/usercentre/bookings/VLUserMsgModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLUserMsgCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLUserMsgCell";
  using TableViewCell::TableViewCell;
  void awakeFromNib();
  void layoutSubviews() override;

  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& timeL() const { return timeL_; }
  const std::shared_ptr<platform::Label>& showL() const { return showL_; }
  const std::shared_ptr<platform::View>& pointView() const { return pointView_; }
  const std::shared_ptr<VLUserMsgModel>& model() const { return model_; }
  // Takes over one share of the message; the caller may keep another and change the message
  // through it.
  void setModel(std::shared_ptr<VLUserMsgModel> m);

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> timeL_;
  std::shared_ptr<platform::Label> showL_;
  std::shared_ptr<platform::ImageView> iconView_;
  std::shared_ptr<platform::View> pointView_;
  // Null until setModel is given a message. A status changed through another share is seen here,
  // but the dot follows only on the next setModel.
  std::shared_ptr<VLUserMsgModel> model_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_BOOKINGS_VLUSERMSGCELL_H_
