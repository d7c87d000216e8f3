#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_ZRRESOURCECABINETCELL_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_ZRRESOURCECABINETCELL_H_
// Menu "11" of the mall window, the resource cabinet: up to four entry
// buttons (a two-by-two grid in landscape, a column in portrait) and a
// detail panel of the selected entry with its reward lists, state buttons
// and free-activation countdown. Claims go to "/getprop/infinite"; the price
// button sends the mall order (event 7) with the selected entry. Main queue
// only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/OfferRecords.h"
#include "gamesdk/windows/content/ZRPorContentMallCell.h"
#include "gamesdk/windows/content/ZRPropsRightBaseCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

// An entry button of the cabinet (landscape 98 × 105, portrait 98 × 95).
class ZRResourceBtn : public platform::Button {
 public:
  ZRResourceBtn(const platform::Rect& frame, platform::DesignOrientation orientation);
  void drawIt();
  void setModel(const RPList& entry);
  const std::optional<RPList>& model() const { return model_; }

  std::shared_ptr<platform::ImageView> icon, prop_getImg;
  std::shared_ptr<platform::Label> name, money;

 private:
  platform::DesignOrientation orientation_;
  std::optional<RPList> model_;
};

// The portrait entry button.
class ZRPorResourceBtn : public ZRResourceBtn {
 public:
  explicit ZRPorResourceBtn(const platform::Rect& frame)
      : ZRResourceBtn(frame, platform::DesignOrientation::Portrait) {}
};

// A portrait reward tile (52 × 65).
class ZRPorPropsBtn : public platform::Button {
 public:
  explicit ZRPorPropsBtn(const platform::Rect& frame);
  void drawIt();
  void setModel(const RewardItem& item);

  std::shared_ptr<platform::ImageView> iconBg, icon;
  std::shared_ptr<platform::Label> name, num;
};

// What the two cabinet twins share.
class ResourceCabinetParts {
 public:
  explicit ResourceCabinetParts(platform::DesignOrientation orientation)
      : orientation_(orientation) {}

  // The bound record, shared with the menu map it lies in (never copied:
  // its list may be long); an empty record when the map has none.
  std::shared_ptr<const ZRResourcesPropsModel> model;
  std::optional<RPList> selectmodel;
  std::vector<std::shared_ptr<ZRResourceBtn>> welfarecellArray;
  std::vector<std::shared_ptr<ZRResourceBtn>> timecellArray;
  std::shared_ptr<platform::ImageView> descBg, propsImg, leftBg;
  std::shared_ptr<platform::Label> propsName, countLabel, ruleContent, getnowTitle, getnowDesc,
      getdayTitle, getdayDesc;
  std::shared_ptr<platform::ScrollView> scrollView, leftScrollView, getnowScrollView,
      getdayScrollView;
  std::shared_ptr<platform::Button> stateBtn, disableBtn;

 protected:
  platform::DesignOrientation orientation_;
};

// The cabinet over its orientation's base cell.
template <class Base>
class ResourceCabinetBody : public Base, public ResourceCabinetParts {
 public:
  ResourceCabinetBody(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                      std::string reuseIdentifier = {});
  ~ResourceCabinetBody() override;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data) override;
  void dayGiftImageClick() override;
  void tapResourcePropsView(ZRResourceBtn& pressed);
  void stateBtnClick(platform::Button& pressed);

 protected:
  void drawIt() override;
};

class ZRResourceCabinetCell : public ResourceCabinetBody<ZRPropsRightBaseCell> {
 public:
  using ResourceCabinetBody::ResourceCabinetBody;
};

class ZRPorResourceCabinetCell : public ResourceCabinetBody<ZRPorContentMallCell> {
 public:
  using ResourceCabinetBody::ResourceCabinetBody;
};

extern template class ResourceCabinetBody<ZRPropsRightBaseCell>;
extern template class ResourceCabinetBody<ZRPorContentMallCell>;

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_ZRRESOURCECABINETCELL_H_
