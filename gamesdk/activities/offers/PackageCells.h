#ifndef GAMESDK_ACTIVITIES_OFFERS_PACKAGECELLS_H_
#define GAMESDK_ACTIVITIES_OFFERS_PACKAGECELLS_H_
// The package pages of the discount window: level-limited purchase (menu
// "7": packages with a running countdown and a price button) and large-bill
// gifts (menu "18": packages on a title plate with "购买"). Each page is a
// table of package rows with a daily floating gift; a row reports its buy
// (and, on "7", its countdown's end) through its event block, which the page
// forwards to its own. The twins share one body; the layout table differs.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

namespace gamesdk {

enum class PackageKind { LimitBuy, LargeBill };

// One package row of either page, in either orientation.
class PackageRowBody : public platform::TableViewCell {
 public:
  PackageRowBody(platform::TableViewCellStyle style, std::string reuseIdentifier, PackageKind kind,
                 platform::DesignOrientation orientation);
  ~PackageRowBody() override;

  void binData(const List& package);
  // The price (or "购买") button.
  void getBtnClick();

  const SubviewEventBlock& eventHandlerBlock() const { return eventHandlerBlock_; }
  void setEventHandlerBlock(SubviewEventBlock block) { eventHandlerBlock_ = std::move(block); }

  const List& listmodel() const { return listmodel_; }
  const std::shared_ptr<platform::ImageView>& contentBg() const { return contentBg_; }
  // Large-bill rows only.
  const std::shared_ptr<platform::ImageView>& titleBg() const { return titleBg_; }
  const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
  // Level-limited rows only.
  const std::shared_ptr<platform::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }

 private:
  void drawIt();
  void startCountdown();

  PackageKind kind_;
  platform::DesignOrientation orientation_;
  platform::WeakAnchor<PackageRowBody> anchor_{this};
  List listmodel_;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::ImageView> titleBg_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::Label> countLabel_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::shared_ptr<platform::Button> getBtn_;
  SubviewEventBlock eventHandlerBlock_;
};

class ZRLimitBuyChildCell : public PackageRowBody {
 public:
  ZRLimitBuyChildCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
      : PackageRowBody(style, std::move(reuseIdentifier), PackageKind::LimitBuy,
                       platform::DesignOrientation::Landscape) {}
};
class ZRPorLimitBuyChildCell : public PackageRowBody {
 public:
  ZRPorLimitBuyChildCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
      : PackageRowBody(style, std::move(reuseIdentifier), PackageKind::LimitBuy,
                       platform::DesignOrientation::Portrait) {}
};
class ZRJHLargeBillChildCell : public PackageRowBody {
 public:
  ZRJHLargeBillChildCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
      : PackageRowBody(style, std::move(reuseIdentifier), PackageKind::LargeBill,
                       platform::DesignOrientation::Landscape) {}
};
class ZRJHPorLargeBillChildCell : public PackageRowBody {
 public:
  ZRJHPorLargeBillChildCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
      : PackageRowBody(style, std::move(reuseIdentifier), PackageKind::LargeBill,
                       platform::DesignOrientation::Portrait) {}
};

// The page of either menu over its orientation's base cell.
template <class Base>
class PackagePageBody : public Base,
                        public platform::TableViewDataSource,
                        public platform::TableViewDelegate {
 public:
  ~PackagePageBody() override;

  // Binds for the page's own menu id only.
  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  void dayGiftImageClick() override;

  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  double estimatedHeightForRowAtIndexPath(platform::TableView&,
                                          const platform::IndexPath&) override;

  // The bound record, inside the bound map; null before a bind or without
  // a record of the page's menu.
  const ZRJHPropsModel* model() const { return model_; }
  const std::vector<List>& listArray() const;
  const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::Label>& nolistLabel() const { return nolistLabel_; }
  // Level-limited pages only.
  const std::shared_ptr<platform::ImageView>& bottomTipBg() const { return bottomTipBg_; }

 protected:
  PackagePageBody(PackageKind kind, platform::TableViewCellStyle style,
                  std::string reuseIdentifier);
  void drawIt() override;

 private:
  static constexpr platform::DesignOrientation kOrientation = Base::kDesignOrientation;
  void applyDayGift();

  PackageKind kind_;
  // Bound by reference, never copied: a package list may be long.
  ZRMenuData data_;
  const ZRJHPropsModel* model_ = nullptr;
  std::shared_ptr<platform::TableView> tableView_;
  std::shared_ptr<platform::ImageView> bottomTipBg_;
  std::shared_ptr<platform::Label> nolistLabel_;
};

extern template class PackagePageBody<ZRRightViewCell>;
extern template class PackagePageBody<ZRPorContentGiftCell>;

class ZRJHLimitBuyCell : public PackagePageBody<ZRRightViewCell> {
 public:
  explicit ZRJHLimitBuyCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = "ZRJHLimitBuyCell")
      : PackagePageBody(PackageKind::LimitBuy, style, std::move(reuseIdentifier)) {}
};
class ZRPorJHLimitBuyCell : public PackagePageBody<ZRPorContentGiftCell> {
 public:
  explicit ZRPorJHLimitBuyCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = "ZRPorJHLimitBuyCell")
      : PackagePageBody(PackageKind::LimitBuy, style, std::move(reuseIdentifier)) {}
};
class ZRJHLargeBillCell : public PackagePageBody<ZRRightViewCell> {
 public:
  explicit ZRJHLargeBillCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = "ZRJHLargeBillCell")
      : PackagePageBody(PackageKind::LargeBill, style, std::move(reuseIdentifier)) {}
};
class ZRJHPorLargeBillCell : public PackagePageBody<ZRPorContentGiftCell> {
 public:
  explicit ZRJHPorLargeBillCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = "ZRJHPorLargeBillCell")
      : PackagePageBody(PackageKind::LargeBill, style, std::move(reuseIdentifier)) {}
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_OFFERS_PACKAGECELLS_H_
