#include "channel/usercentre/posts/VLPingModel.h"

#include <nlohmann/json.hpp>

#include "channel/ui/TextSize.h"
#include "platform/ui/Screen.h"
#include "platform/values/RecordMapper.h"

namespace channel {

std::shared_ptr<VLPingModel> VLPingModel::fromJson(const platform::Json& entry) {
  auto model = std::make_shared<VLPingModel>(platform::recordFrom<VLPingModel>(entry));
  // The badge shows when "paypic" has any entry, whether or not it names a picture.
  if (entry.is_object()) {
    const auto paypic = entry.find("paypic");
    model->hasPayPic_ = paypic != entry.end() && paypic->is_object() && !paypic->empty();
  }
  return model;
}

double VLPingModel::headH() {
  if (!headH_) {
    const double width = platform::Screen::main().bounds().width() - 32;
    headH_ = URLEncodeText::getHeightWithText(content, width, kContentFontSize) + kHeadExtraHeight;
  }
  return *headH_;
}

}  // namespace channel
