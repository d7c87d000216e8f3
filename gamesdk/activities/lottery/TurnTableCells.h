#ifndef GAMESDK_ACTIVITIES_LOTTERY_TURNTABLECELLS_H_
#define GAMESDK_ACTIVITIES_LOTTERY_TURNTABLECELLS_H_
// The welfare turntable (menu "12") and the super turntable (menu "13") of
// the mall window, each as a landscape cell and its portrait twin: a ring of
// eight prizes round a centre prize, the draws left, the title and rules, a
// single and a five-fold draw, the daily floating gift; the super turntable
// also counts draws towards its extra prize on a bar and claims it from the
// icon at the bar's end.
//
// A draw takes both draw buttons' touches until its spin ended (or it
// failed), asks the server for the prizes, spins the ring and lists the
// prizes in the result pop-up after the reload event. A draw that the server
// answers without prizes gives the buttons back and shows nothing. A bind
// with prizes hides the activity-ended label again.
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/windows/content/ZRPorContentMallCell.h"
#include "gamesdk/windows/content/ZRPropsRightBaseCell.h"
#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class TurnTableRing;
class ZRPieceTurnView;

// What the two turntables read of their records.
struct TurnTableRecord {
  std::string menuId;
  std::string rule1;
  std::string rule2;
  std::int64_t dayGiftGet = 0;
  bool hasInfo = false;
  std::string title;
  std::string ruleContent;
  std::int64_t draws = 0;
  std::vector<AnyRewardItem> items;
  AnyRewardItem centre;
  // Super only: draws counted and the target of the extra prize.
  std::int64_t used = 0;
  std::int64_t target = 0;
};

// Which turntable a cell is.
enum class TurnTableKind { Welfare, Super };

// The super bar's fill in design units for `used` of `target` (146 full, 0
// for a target of 0) and its text "min(used, target)/target".
double superBarLength(std::int64_t used, std::int64_t target);
std::string superBarText(std::int64_t used, std::int64_t target);

template <class Base>
class TurnTableCell : public Base {
 public:
  using Base::Base;
  ~TurnTableCell() override;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data) override;
  void dayGiftImageClick() override;
  void lotteryOneBtnClick();
  void lotteryFiveBtnClick();
  // Starts the spin with a stop value (15 single, 23 five draws).
  void lotteryActionWithStopTime(int stopTime);
  void tapCenterImg();
  // Super only: claims the extra prize.
  void tapCenterGift();

  TurnTableKind kind() const { return kind_; }
  const TurnTableRecord& model() const { return model_; }
  const std::vector<AnyRewardItem>& tempGiftArray() const { return tempGiftArray_; }
  const std::vector<std::shared_ptr<ZRPieceTurnView>>& welfarecellArray() const;
  const TurnTableRing& ring() const { return *ring_; }

  const std::shared_ptr<platform::ImageView>& turnableBg() const { return turnableBg_; }
  const std::shared_ptr<platform::ImageView>& advertBg() const { return advertBg_; }
  const std::shared_ptr<platform::ImageView>& welfareBg() const { return welfareBg_; }
  const std::shared_ptr<platform::ImageView>& welfare_numsBg() const { return welfareNumsBg_; }
  const std::shared_ptr<platform::Label>& welfare_nums() const { return welfareNums_; }
  const std::shared_ptr<platform::Button>& lotteryBtnOne() const { return lotteryBtnOne_; }
  const std::shared_ptr<platform::Button>& lotteryBtnfive() const { return lotteryBtnfive_; }
  const std::shared_ptr<platform::ImageView>& centerPropsBg() const { return centerPropsBg_; }
  const std::shared_ptr<platform::ImageView>& centerImg() const { return centerImg_; }
  const std::shared_ptr<platform::ImageView>& centerMasking() const { return centerMasking_; }
  const std::shared_ptr<platform::ImageView>& floatImg() const { return floatImg_; }
  const std::shared_ptr<platform::Label>& giftTitle() const { return giftTitle_; }
  const std::shared_ptr<platform::TextView>& giftContent() const { return giftContent_; }
  const std::shared_ptr<platform::ImageView>& centerGift() const { return centerGift_; }
  const std::shared_ptr<platform::ImageView>& progressBg() const { return progressBg_; }
  const std::shared_ptr<platform::ImageView>& progress() const { return progress_; }
  const std::shared_ptr<platform::Label>& progressLabel() const { return progressLabel_; }

 protected:
  explicit TurnTableCell(TurnTableKind kind, platform::TableViewCellStyle style,
                         std::string reuseIdentifier);
  void drawIt() override;

 private:
  static constexpr platform::DesignOrientation kOrientation = Base::kDesignOrientation;
  void startDraw(const std::string& times, int stopTime);
  void setDrawButtonsOn(bool on);
  void bindBar();
  void applyDayGift(bool claimed, bool justClaimed);
  double scale(double units) const;

  TurnTableKind kind_ = TurnTableKind::Welfare;
  TurnTableRecord model_;
  std::vector<AnyRewardItem> tempGiftArray_;
  std::unique_ptr<TurnTableRing> ring_;

  std::shared_ptr<platform::ImageView> turnableBg_;
  std::shared_ptr<platform::ImageView> advertBg_;
  std::shared_ptr<platform::ImageView> welfareBg_;
  std::shared_ptr<platform::ImageView> welfareNumsBg_;
  std::shared_ptr<platform::Label> welfareNums_;
  std::shared_ptr<platform::Button> lotteryBtnOne_;
  std::shared_ptr<platform::Button> lotteryBtnfive_;
  std::shared_ptr<platform::ImageView> centerPropsBg_;
  std::shared_ptr<platform::ImageView> centerImg_;
  std::shared_ptr<platform::ImageView> centerMasking_;
  std::shared_ptr<platform::ImageView> floatImg_;
  std::shared_ptr<platform::Label> giftTitle_;
  std::shared_ptr<platform::TextView> giftContent_;
  std::shared_ptr<platform::ImageView> centerGift_;
  std::shared_ptr<platform::ImageView> progressBg_;
  std::shared_ptr<platform::ImageView> progress_;
  std::shared_ptr<platform::Label> progressLabel_;
};

extern template class TurnTableCell<ZRPropsRightBaseCell>;
extern template class TurnTableCell<ZRPorContentMallCell>;

class ZRWelfareTurnTableCell : public TurnTableCell<ZRPropsRightBaseCell> {
 public:
  explicit ZRWelfareTurnTableCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = "ZRWelfareTurnTableCell")
      : TurnTableCell(TurnTableKind::Welfare, style, std::move(reuseIdentifier)) {}
};

class ZRPorWelfareTurnTableCell : public TurnTableCell<ZRPorContentMallCell> {
 public:
  explicit ZRPorWelfareTurnTableCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = "ZRPorWelfareTurnTableCell")
      : TurnTableCell(TurnTableKind::Welfare, style, std::move(reuseIdentifier)) {}
};

class ZRSuperTurnTableCell : public TurnTableCell<ZRPropsRightBaseCell> {
 public:
  explicit ZRSuperTurnTableCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = "ZRSuperTurnTableCell")
      : TurnTableCell(TurnTableKind::Super, style, std::move(reuseIdentifier)) {}
};

class ZRPorSuperTurnTableCell : public TurnTableCell<ZRPorContentMallCell> {
 public:
  explicit ZRPorSuperTurnTableCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = "ZRPorSuperTurnTableCell")
      : TurnTableCell(TurnTableKind::Super, style, std::move(reuseIdentifier)) {}
};

// Installs the four cells in the content-cell registry (start-up, main
// thread).
void installTurnTableCells();

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_LOTTERY_TURNTABLECELLS_H_
