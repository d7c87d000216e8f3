/*
 * Declares a row whose views are made once and then refilled through setModel for each game it
 * shows.
 */
#ifndef CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERCELL_H_
#define CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERCELL_H_
// A booking row: icon, name, welfare line, up to three welfare tags and the
// discount badge.
#include <memory>

#include "channel/usercentre/bookings/VLSuOrderModel.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace channel {

class VLSuOrderCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLSuOrderCell";
  using TableViewCell::TableViewCell;
  // Creates the views, so the view accessors below return null until it has run.
  void awakeFromNib();
  void layoutSubviews() override;

  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& showL() const { return showL_; }
  const std::shared_ptr<platform::Label>& tagL() const { return tagL_; }
  const std::shared_ptr<VLSuOrderModel>& model() const { return model_; }
  // Replaces the row's contents with those of `m`; a null `m` is stored, but the views keep what
  // they showed.
  void setModel(std::shared_ptr<VLSuOrderModel> m);

 private:
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> showL_;
  std::shared_ptr<platform::Label> tagL_;
  std::shared_ptr<platform::ImageView> iconView_;
  // Shared with the caller of setModel, not copied; null until a record is set.
  std::shared_ptr<VLSuOrderModel> model_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_BOOKINGS_VLSUORDERCELL_H_
