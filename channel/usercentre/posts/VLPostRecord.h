#ifndef CHANNEL_USERCENTRE_POSTS_VLPOSTRECORD_H_
#define CHANNEL_USERCENTRE_POSTS_VLPOSTRECORD_H_
// One post of the activity or strategy list, an element of "lists": the
// tag and its colour (activities only), title, date, picture and the
// address its page opens.
#include <string>

#include "platform/values/RecordFields.h"

namespace channel {

struct VLPostRecord {
  std::string flag, flag_color, post_title, post_date, pic1, openurl;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(VLPostRecord, flag), PLATFORM_FIELD(VLPostRecord, flag_color),
        PLATFORM_FIELD(VLPostRecord, post_title), PLATFORM_FIELD(VLPostRecord, post_date),
        PLATFORM_FIELD(VLPostRecord, pic1), PLATFORM_FIELD(VLPostRecord, openurl));
  }
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_POSTS_VLPOSTRECORD_H_
