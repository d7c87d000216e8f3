#ifndef GAMESDK_CORE_SZRDETECTPARAM_H_
#define GAMESDK_CORE_SZRDETECTPARAM_H_
// The core's field checks and defaults for the role report and the order.
// A check names the first blank field (the blank test of ZRJHDaxDataFormat)
// in a fixed order and shows its text in the HUD's error style; an absent
// record fails its first check. No state.
#include <optional>
#include <string>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/core/ZRJDaxPayModel.h"

namespace gamesdk {

class SZRDetectParam {
 public:
  // True when a role field is blank; its text has then been shown.
  bool zr_detectContainsEmptyString(const ZRJSuperRoleModel* role) const;
  // The role with its defaults: power_value "1", experience "1" and money
  // "1" when blank or of integer value 0, describe "" when blank.
  ZRJSuperRoleModel zr_handleRoleParam(ZRJSuperRoleModel role) const;
  // True when an order field is blank; its text has then been shown.
  bool zr_detectPayContainsEmptyString(const ZRJDaxPayModel* order) const;
  // The order with its default: remark "" when blank. (The role is not used.)
  ZRJDaxPayModel zr_handlePayParam(ZRJDaxPayModel order, const ZRJSuperRoleModel* role) const;

  // The text of the first blank field, without showing it; nothing when
  // every field is filled.
  static std::optional<std::string> firstBlankRoleField(const ZRJSuperRoleModel* role);
  static std::optional<std::string> firstBlankPayField(const ZRJDaxPayModel* order);
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_SZRDETECTPARAM_H_
