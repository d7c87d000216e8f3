#ifndef GAMESDK_ACTIVITIES_LOTTERY_BUGTURNTABLECELLS_H_
#define GAMESDK_ACTIVITIES_LOTTERY_BUGTURNTABLECELLS_H_
// The bug turntable (menu "15") of the mall window, as a landscape cell and
// its portrait twin: a ring of eight prizes round a rare prize, the draws
// left, one draw button, and a panel of online-time rules (ZRBugDescView)
// that each grant draws once claimed, with a mail bar that fills three
// times after the result pop-up is closed.
//
// A draw takes the button's touches, asks the server for the prizes, spins
// the ring in 32 steps of 0.01 s (ending on piece 0), sends the reload event
// "15" and lists the prizes, one entry per unit, in the result pop-up
// ("再抽一次" draws again a second after the last tap; closing it gives the
// button back and runs the mail bar). A failed draw gives the button back and
// shows the server's text; a draw without prizes, or whose prizes all have no
// amount, gives it back and shows nothing. A bind with prizes hides the
// activity-ended label again. Main queue only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/activities/lottery/TurnTableRing.h"
#include "gamesdk/service/records/LotteryRecords.h"
#include "gamesdk/windows/content/ZRPorContentMallCell.h"
#include "gamesdk/windows/content/ZRPropsRightBaseCell.h"
#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRPieceTurnView;
class ZRTurnTableGiftView;

// At most this many entries in a draw's won list.
inline constexpr size_t kBugWonListLimit = 10000;

// The won list of a draw: each item with an amount above 0, in reply order,
// as many times as its amount, every entry of one item sharing one record
// whose amount is 1. Bounded by `limit` entries; `dropped` (when given)
// receives how many units did not fit.
std::vector<AnyRewardItem> expandBugPrizes(const std::vector<Items>& items,
                                           size_t limit = kBugWonListLimit,
                                           std::uint64_t* dropped = nullptr);

template <class Base>
class BugTurnTableCell : public Base {
 public:
  using Base::Base;
  ~BugTurnTableCell() override;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data) override;
  // The draw button's action: a draw on a later main-queue turn.
  void lotteryBtnClick();
  // One draw request.
  void loadlotteryActionData();
  // Starts the spin.
  void lotteryAction();
  // The mail bar fills `count` times, then hides with its text.
  void animationMail(int count);
  void tapCenterImg();

  // The bound record (empty until a bind of "15").
  const ZRBugTurnTableModel& model() const { return model_; }
  const std::vector<AnyRewardItem>& tempGiftArray() const { return tempGiftArray_; }
  const std::vector<std::shared_ptr<ZRPieceTurnView>>& welfarecellArray() const;
  const TurnTableRing& ring() const { return ring_; }
  const std::shared_ptr<ZRTurnTableGiftView>& popView() const { return popView_; }
  // Fills of the mail bar still to come (0 when it rests).
  int mailFillsLeft() const { return mailFillsLeft_; }

  const std::shared_ptr<platform::Label>& topTipRuleLabel() const { return topTipRuleLabel_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::ImageView>& turnableBg() const { return turnableBg_; }
  const std::shared_ptr<platform::ImageView>& buggiftBg() const { return buggiftBg_; }
  const std::shared_ptr<platform::ImageView>& welfare_numsBg() const { return welfareNumsBg_; }
  const std::shared_ptr<platform::Label>& welfare_nums() const { return welfareNums_; }
  const std::shared_ptr<platform::Button>& lotteryBtn() const { return lotteryBtn_; }
  const std::shared_ptr<platform::Label>& bugGiftTitle() const { return bugGiftTitle_; }
  const std::shared_ptr<platform::Label>& bugGiftTips() const { return bugGiftTips_; }
  const std::shared_ptr<platform::Label>& mailTips() const { return mailTips_; }
  const std::shared_ptr<platform::ImageView>& mailBg() const { return mailBg_; }
  const std::shared_ptr<platform::ImageView>& progressBg() const { return progressBg_; }
  const std::shared_ptr<platform::ImageView>& centerPropsBg() const { return centerPropsBg_; }
  const std::shared_ptr<platform::ImageView>& centerImg() const { return centerImg_; }
  const std::shared_ptr<platform::ImageView>& centerMasking() const { return centerMasking_; }

 protected:
  void drawIt() override;

 private:
  static constexpr platform::DesignOrientation kOrientation = Base::kDesignOrientation;
  void drawBugGiftView();
  void endSpin();
  void setDrawButtonOn(bool on);
  double scale(double units) const;

  ZRBugTurnTableModel model_;
  std::vector<AnyRewardItem> tempGiftArray_;
  TurnTableRing ring_;
  std::shared_ptr<ZRTurnTableGiftView> popView_;
  int mailFillsLeft_ = 0;

  std::shared_ptr<platform::Label> topTipRuleLabel_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::shared_ptr<platform::ImageView> turnableBg_;
  std::shared_ptr<platform::ImageView> buggiftBg_;
  std::shared_ptr<platform::ImageView> welfareNumsBg_;
  std::shared_ptr<platform::Label> welfareNums_;
  std::shared_ptr<platform::Button> lotteryBtn_;
  std::shared_ptr<platform::Label> bugGiftTitle_;
  std::shared_ptr<platform::Label> bugGiftTips_;
  std::shared_ptr<platform::Label> mailTips_;
  std::shared_ptr<platform::ImageView> mailBg_;
  std::shared_ptr<platform::ImageView> progressBg_;
  std::shared_ptr<platform::ImageView> centerPropsBg_;
  std::shared_ptr<platform::ImageView> centerImg_;
  std::shared_ptr<platform::ImageView> centerMasking_;
};

extern template class BugTurnTableCell<ZRPropsRightBaseCell>;
extern template class BugTurnTableCell<ZRPorContentMallCell>;

class ZRBugTurnTableCell : public BugTurnTableCell<ZRPropsRightBaseCell> {
 public:
  explicit ZRBugTurnTableCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = "ZRBugTurnTableCell")
      : BugTurnTableCell(style, std::move(reuseIdentifier)) {}
};

class ZRPorBugTurnTableCell : public BugTurnTableCell<ZRPorContentMallCell> {
 public:
  explicit ZRPorBugTurnTableCell(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = "ZRPorBugTurnTableCell")
      : BugTurnTableCell(style, std::move(reuseIdentifier)) {}
};

// Installs the two cells in the content-cell registry (start-up, main
// thread).
void installBugTurnTableCells();

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_LOTTERY_BUGTURNTABLECELLS_H_
