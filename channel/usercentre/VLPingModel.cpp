/*
 * Turns one comment's JSON into a shared record and answers questions derived from it: whether a
 * ribbon picture is present, its address, and the height its text needs. Parsing reads absent
 * numbers as 0.
 */
#include "channel/usercentre/VLPingModel.h"

#include "channel/ui/TextSize.h"
#include "channel/usercentre/VLSuRequests.h"
#include "platform/ui/Screen.h"
#include "platform/values/TextNumbers.h"

namespace channel {

namespace {

std::int64_t pingNumber(const platform::Json& entry, const char* key) {
  const auto it = entry.find(key);
  // An absent key and an explicit null both give 0, so callers cannot tell them from a real 0.
  if (it == entry.end() || it->is_null()) return 0;
  return platform::integerValue(*it);
}

}  // namespace

std::shared_ptr<VLPingModel> VLPingModel::fromJson(const platform::Json& entry) {
  auto model = std::make_shared<VLPingModel>();
  // Input that is not an object gives a default record, never a null pointer.
  if (!entry.is_object()) return model;
  model->full_name = userCentreText(entry, "full_name");
  model->content = userCentreText(entry, "content");
  model->createtime = userCentreText(entry, "createtime");
  model->plpic = userCentreText(entry, "plpic");
  model->avatar = userCentreText(entry, "avatar");
  model->number_reply = pingNumber(entry, "number_reply");
  model->good = pingNumber(entry, "good");
  model->isgood = pingNumber(entry, "isgood");
  model->level = pingNumber(entry, "level");
  model->goldcoin = entry.value("goldcoin", platform::Json());
  model->Id = pingNumber(entry, "id");
  model->vippic = userCentreText(entry, "vippic");
  const auto paypic = entry.find("paypic");
  if (paypic != entry.end() && paypic->is_object()) model->paypic = *paypic;
  return model;
}

bool VLPingModel::hasPayPic() const {
  // An empty object counts as no picture, but {"a":1} passes although it has no "pic".
  return paypic.is_object() && !paypic.empty();
}

std::string VLPingModel::payPicAddress() const {
  return userCentreText(paypic, "pic");
}

double VLPingModel::headH() {
  // Measured once and kept: later changes to content do not alter the height. A 375-wide screen
  // measures the text at 343.
  if (!headH_) {
    const double width = platform::Screen::main().bounds().width() - 32;
    headH_ = URLEncodeText::getHeightWithText(content, width, kContentFontSize) + kHeadExtraHeight;
  }
  return *headH_;
}

}  // namespace channel
