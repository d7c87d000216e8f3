#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGERIGHTCOLUMN_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGERIGHTCOLUMN_H_
// The base of the portrait privilege cell's right column: the bound record,
// the shown entry, its index and the claim button, under the names the
// landscape cell's PrivilegeCell gives them, so that one reward board
// (PrivilegeRewardBoard) serves both twins.
#include <cstdint>
#include <memory>
#include <optional>

#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/content/ZRPorRightContentCell.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class PrivilegeRightColumn : public ZRPorRightContentCell {
 public:
  using ZRPorRightContentCell::ZRPorRightContentCell;

  const std::optional<ZRJHPropsModel>& propsmodel() const { return propsmodel_; }
  const std::optional<List>& listModel() const { return listModel_; }
  std::int64_t currentindex() const { return currentindex_; }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }

 protected:
  std::optional<ZRJHPropsModel> propsmodel_;
  std::optional<List> listModel_;
  std::int64_t currentindex_ = 0;
  std::shared_ptr<platform::Button> getBtn_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGERIGHTCOLUMN_H_
