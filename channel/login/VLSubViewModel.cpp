/*
 * Turns reply JSON into chooser rows, falling back to empty values where the shape is wrong.
 */
#include "channel/login/VLSubViewModel.h"

#include <nlohmann/json.hpp>

#include "platform/values/TextOf.h"

namespace channel {

VLSubViewModel VLSubViewModel::fromJson(const platform::Json& object) {
  VLSubViewModel model;
  if (!object.is_object()) return model;
  // A missing or null key becomes empty text here, so textOf is never given a null.
  auto text = [&](const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? std::string() : platform::textOf(*it);
  };
  // Stored as the raw value, unlike its neighbours, so a numeric id isn't turned into text.
  if (auto it = object.find("id"); it != object.end()) model.xiaohao_id = *it;
  model.nickname = text("nickname");
  model.username = text("username");
  model.sign = text("sign");
  model.login_time = text("login_time");
  model.lasttime = text("lasttime");
  return model;
}

std::vector<VLSubViewModel> VLSubViewModel::listFromJson(const platform::Json& data) {
  std::vector<VLSubViewModel> list;
  if (!data.is_array()) return list;
  for (const auto& entry : data)
    if (entry.is_object()) list.push_back(fromJson(entry));
  return list;
}

}  // namespace channel
