#ifndef CHANNEL_LOGIN_VLSUBVIEWMODEL_H_
#define CHANNEL_LOGIN_VLSUBVIEWMODEL_H_
// One sub-account of a "loginxiao" reply, as the sub-account chooser
// (VLSubView.h) lists it; "id" is read into xiaohao_id.
#include <string>
#include <vector>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"

namespace channel {

struct VLSubViewModel {
  platform::JsonBox xiaohao_id;
  std::string nickname;
  std::string username;
  std::string sign;
  std::string login_time;
  std::string lasttime;

  static VLSubViewModel fromJson(const platform::Json& object);
  // The entries of `data`; anything but a list is an empty list, and
  // entries that are no objects are skipped.
  static std::vector<VLSubViewModel> listFromJson(const platform::Json& data);
};

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLSUBVIEWMODEL_H_
