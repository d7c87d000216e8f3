#ifndef GAMESDK_ACTIVITIES_WELFARE_ZRJHSHOPGIFTCOINCELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZRJHSHOPGIFTCOINCELL_H_
// One row of the coin shop's gift list: the gift's title, its rewards as a
// strip of prop buttons (a tap shows the reward's tip) and the exchange or
// claim button. The button reports to the coin shop through the row's event
// block (4 with {"good_id"}); the coin shop acts on the record it bound.
#include "gamesdk/service/records/CoinShopRecords.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"
#include "platform/values/Json.h"

#include <functional>
#include <memory>
#include <string>

namespace gamesdk {

class ZRJHPropsButton;

class ZRJHShopGiftCoinCell : public platform::TableViewCell {
 public:
  explicit ZRJHShopGiftCoinCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      const std::string& reuseIdentifier = {});
  ~ZRJHShopGiftCoinCell() override;

  // Replaces the record, the reward strip and the button's state.
  void binShopData(const ZRJHShopGiftModel& record);
  // Shows the reward's tip beside the tapped button for 3 seconds.
  void clickFixedBtn(ZRJHPropsButton& button);
  // Reports 4 with {"good_id": the record's ID}.
  void getBtnClick();

  using EventBlock = std::function<void(long type, const platform::Json& data)>;
  void setEventHandlerBlock(EventBlock block) { eventHandlerBlock_ = std::move(block); }

  const ZRJHShopGiftModel& listmodel() const { return listmodel_; }
  const std::shared_ptr<platform::ImageView>& contentBg() const { return contentBg_; }
  const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }

 private:
  void drawIt();

  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::shared_ptr<platform::Button> getBtn_;
  ZRJHShopGiftModel listmodel_;
  EventBlock eventHandlerBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZRJHSHOPGIFTCOINCELL_H_
