#ifndef CHANNEL_USERCENTRE_POSTS_VLPINGMODEL_H_
#define CHANNEL_USERCENTRE_POSTS_VLPINGMODEL_H_
// One game comment, or one reply to a comment, as the comment lists carry
// it. Rows of both lists hold the records themselves (shared), so a like
// given on the detail screen shows in the list row bound to the same record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace channel {

// The title badge of a comment: its picture address.
struct VLPingPayPic {
  std::string pic;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLPingPayPic, pic));
  }
};

class VLPingModel {
 public:
  // A record from one element of "c" → "lists" (each key the field's name,
  // "id" for `Id`); missing or unreadable values read empty or 0.
  static std::shared_ptr<VLPingModel> fromJson(const platform::Json& entry);

  std::string full_name;
  std::string content;
  std::string createtime;
  std::string plpic;
  std::string avatar;
  std::int64_t number_reply = 0;
  std::int64_t good = 0;
  std::int64_t isgood = 0;
  std::int64_t level = 0;
  platform::JsonBox goldcoin;  // shown as the server wrote it
  std::int64_t Id = 0;
  std::string vippic;
  VLPingPayPic paypic;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(VLPingModel, full_name), PLATFORM_FIELD(VLPingModel, content),
        PLATFORM_FIELD(VLPingModel, createtime), PLATFORM_FIELD(VLPingModel, plpic),
        PLATFORM_FIELD(VLPingModel, avatar), PLATFORM_FIELD(VLPingModel, number_reply),
        PLATFORM_FIELD(VLPingModel, good), PLATFORM_FIELD(VLPingModel, isgood),
        PLATFORM_FIELD(VLPingModel, level), PLATFORM_FIELD(VLPingModel, goldcoin),
        platform::field("id", &VLPingModel::Id), PLATFORM_FIELD(VLPingModel, vippic),
        PLATFORM_FIELD(VLPingModel, paypic));
  }

  // Whether the comment has a title badge ("paypic" has entries).
  bool hasPayPic() const { return hasPayPic_; }
  // The title badge's picture address.
  const std::string& payPicAddress() const { return paypic.pic; }
  // The detail header's height: `content` laid out at the main screen's
  // width − 32 in the 13-point font, + 147.5; measured on the first read
  // and kept.
  double headH();
  static constexpr double kHeadExtraHeight = 147.5;
  static constexpr double kContentFontSize = 13;

 private:
  bool hasPayPic_ = false;
  std::optional<double> headH_;
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPINGMODEL_H_
