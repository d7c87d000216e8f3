#pragma once
// One pay way in the pay centre's list: icon, name, the balance for the
// balance ways and the choice mark that mirrors the row's selection.
#include <memory>

#include <nlohmann/json.hpp>
#include "platform/ui/TableViewCell.h"

#include "platform/values/Json.h"

namespace platform {
class Label;
class Button;
class ImageView;
}  // namespace platform

namespace channel {

class VLPayCell : public platform::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VLPayCell";

  explicit VLPayCell(const std::string& reuseIdentifier = kReuseIdentifier);

  std::shared_ptr<platform::ImageView> iconView;
  std::shared_ptr<platform::Label> nameL;
  std::shared_ptr<platform::Button> statusBtn;
  std::shared_ptr<platform::View> line;
  std::shared_ptr<platform::Label> moneyL;
  platform::Json dic;

  void setDic(const platform::Json& way);
  void setSelected(bool selected, bool animated) override;
  void layoutSubviews() override;

  // The picture of a way code, or empty for a code outside the table.
  static std::string iconNameFor(long code);
};

}  // namespace channel
