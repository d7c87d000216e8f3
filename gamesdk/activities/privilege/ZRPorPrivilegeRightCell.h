#pragma once
// The right column of the portrait privilege cell (menus "3", "4" and "5"):
// the shown entry's reward grid, two to a row, and its claim, recharge and
// price buttons. Bound by the right table (ZRPorPrivilegeRightVc) at each of
// its reloads; the same cell object is bound again across the menus and
// their entries. An index outside the entry list shows an empty grid and no
// button.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gamesdk/windows/content/ZRPorRightContentCell.h"

namespace platform {
class Button;
class CollectionView;
}  // namespace platform

namespace gamesdk {

namespace activities {
class PrivilegeGridSource;
}

class ZRPorPrivilegeRightCell : public ZRPorRightContentCell {
 public:
  using ZRPorRightContentCell::ZRPorRightContentCell;
  ~ZRPorPrivilegeRightCell() override;

  using ZRPorRightContentCell::bindViewWithPropsModel;
  void bindViewWithPropsModel(const ZRJHPropsModel& record, long index) override;

  void getBtnClick();
  void buybtnClick();
  void ChargebtnClick();

  const std::optional<ZRJHPropsModel>& propsmodel() const { return propsmodel_; }
  const std::optional<List>& listModel() const { return listModel_; }
  std::int64_t currentindex() const { return currentindex_; }
  const std::vector<Items>& dataArrM() const;

  const std::shared_ptr<platform::CollectionView>& collectionView() const {
    return collectionView_;
  }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }
  const std::shared_ptr<platform::Button>& chargeBtn() const { return chargeBtn_; }
  const std::shared_ptr<platform::Button>& buyBtn() const { return buyBtn_; }

 protected:
  void drawIt() override;

 private:
  void VIPGiftLogic();
  void sponsorLogic();
  const List* entryAtCurrentIndex() const;

  std::optional<ZRJHPropsModel> propsmodel_;
  std::optional<List> listModel_;
  std::int64_t currentindex_ = 0;
  std::shared_ptr<activities::PrivilegeGridSource> grid_;

  std::shared_ptr<platform::CollectionView> collectionView_;
  std::shared_ptr<platform::Button> getBtn_;
  std::shared_ptr<platform::Button> chargeBtn_;
  std::shared_ptr<platform::Button> buyBtn_;
};

}  // namespace gamesdk
