#ifndef GAMESDK_ACTIVITIES_WELFARE_ZRHOLIDAYWELFARECELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZRHOLIDAYWELFARECELL_H_
// Holiday welfare of the gifts window (menu "10"): the holiday title, theme,
// subtitle and time span above a grid of recharge tiers, each claimable on
// its own, and the menu's daily floating gift. ZRHolidayWelfareCell is the
// landscape twin, ZRPorHolidayWelfareCell the portrait one.
#include <memory>
#include <optional>
#include <vector>

#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

// The body both twins share over their own base cell.
template <class Base>
class HolidayWelfareBody : public Base, public platform::CollectionViewDataSource {
 public:
  using Base::Base;
  ~HolidayWelfareBody() override;

  // Binds for "10" only; the sub-index is not used.
  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  void dayGiftImageClick() override;

  long numberOfItemsInSection(platform::CollectionView&, long section) override;
  std::shared_ptr<platform::CollectionViewCell> cellForItemAtIndexPath(
      platform::CollectionView& view, const platform::IndexPath& indexPath) override;

  const std::optional<ZRHolidayGiftModel>& hgmodel() const { return hgmodel_; }
  const std::vector<HGProp_List>& dataArrM() const { return dataArrM_; }
  // Landscape only (null in portrait).
  const std::shared_ptr<platform::ImageView>& topBg() const { return topBg_; }
  const std::shared_ptr<platform::Label>& holidayLabel() const { return holidayLabel_; }
  const std::shared_ptr<platform::ImageView>& leftBg() const { return leftBg_; }
  const std::shared_ptr<platform::ImageView>& rightBg() const { return rightBg_; }
  const std::shared_ptr<platform::Label>& themeLabel() const { return themeLabel_; }
  const std::shared_ptr<platform::Label>& subtitleLabel() const { return subtitleLabel_; }
  const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<platform::ImageView>& contentBg() const { return contentBg_; }
  const std::shared_ptr<platform::CollectionView>& collectionView() const {
    return collectionView_;
  }

 protected:
  void drawIt() override;

 private:
  static constexpr platform::DesignOrientation kOrientation = Base::kDesignOrientation;
  static constexpr bool kPortrait = kOrientation == platform::DesignOrientation::Portrait;
  void applyDayGiftLook();
  void claimTier(const HGProp_List& tier);

  std::optional<ZRHolidayGiftModel> hgmodel_;
  std::vector<HGProp_List> dataArrM_;
  std::shared_ptr<platform::ImageView> topBg_;
  std::shared_ptr<platform::Label> holidayLabel_;
  std::shared_ptr<platform::ImageView> leftBg_;
  std::shared_ptr<platform::ImageView> rightBg_;
  std::shared_ptr<platform::Label> themeLabel_;
  std::shared_ptr<platform::Label> subtitleLabel_;
  std::shared_ptr<platform::Label> timeLabel_;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::CollectionView> collectionView_;
};

class ZRHolidayWelfareCell : public HolidayWelfareBody<ZRRightViewCell> {
 public:
  using HolidayWelfareBody::HolidayWelfareBody;
};

class ZRPorHolidayWelfareCell : public HolidayWelfareBody<ZRPorContentGiftCell> {
 public:
  using HolidayWelfareBody::HolidayWelfareBody;
};

extern template class HolidayWelfareBody<ZRRightViewCell>;
extern template class HolidayWelfareBody<ZRPorContentGiftCell>;

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZRHOLIDAYWELFARECELL_H_
