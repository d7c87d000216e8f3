#ifndef GAMESDK_ACTIVITIES_LOTTERY_LUCKYCARDCELLS_H_
#define GAMESDK_ACTIVITIES_LOTTERY_LUCKYCARDCELLS_H_
// The lucky cards (menu "19" of the gifts window), as a landscape cell and
// its portrait twin with one behaviour and a layout table each: two card
// sets, platinum and supreme, each with a token balance, a streak of correct
// guesses in a row (a bar of three steps ending in the set's grand prize)
// and its own rewards. The chosen card is framed and marked by a bouncing
// pointer. Starting opens the card flop game for the chosen set, or the
// token purchase pop-up when that set has no token and no streak running;
// the buy strip always opens the pop-up. The server keeps balances and
// streaks and judges every guess; the cell reloads its menu after every
// guess reply and every token claim.
//
// The cell's views go on the cell itself, above the base cell's views.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "gamesdk/service/records/LotteryRecords.h"
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRJHPropsButton;

// The packages a buy index of the token pop-up stands for, by title and
// money: 0 (白金令牌, "1"), 1 (白金令牌, "10"), 2 (至尊令牌, "10"),
// 3 (至尊令牌, "100"). Every package that matches is bought, in list order
// (each is an order the player still confirms; the core lets one order run
// at a time); none for an index without a package.
std::vector<const LFList*> luckyCardPackagesForIndex(const std::vector<LFList>& list,
                                                     std::int64_t index);

template <class Base>
class LuckyCardCell : public Base {
 public:
  using Base::Base;
  ~LuckyCardCell() override;

  // Binds for "19" only; a record missing under the id binds zero balances,
  // no streaks, no rewards and no grand prize. The sub-index is not used.
  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;

  // Makes the set of `button` (one of the two cards) the chosen one.
  void setSelectButtons(const platform::Button& button);
  void cardButtonClick(const platform::Button& sender);
  void startButtonClick();
  // Opens the token purchase pop-up.
  void buyButtonClick();
  void rulebuttonClick();
  // Reports a purchase of the package to the window.
  void buyWithListModel(const LFList& package);
  // A buy index from the token pop-up: orders every package it matches.
  void buyIndex(std::int64_t index);

  const std::optional<ZRJHLuckFlopModel>& model() const { return model_; }
  long isChoosebj() const { return isChoosebj_; }
  long isChoosezz() const { return isChoosezz_; }

  const std::shared_ptr<platform::ImageView>& luckyImageView() const { return luckyImageView_; }
  const std::shared_ptr<platform::ImageView>& countsBgView() const { return countsBgView_; }
  const std::shared_ptr<platform::Label>& baijinLabel() const { return baijinLabel_; }
  const std::shared_ptr<platform::Label>& zhizunLabel() const { return zhizunLabel_; }
  const std::shared_ptr<platform::ImageView>& addimge() const { return addimge_; }
  const std::shared_ptr<platform::Button>& buyButton() const { return buyButton_; }
  const std::shared_ptr<platform::Button>& baijinButton() const { return baijinButton_; }
  const std::shared_ptr<platform::Button>& zhizunButton() const { return zhizunButton_; }
  const std::shared_ptr<platform::ImageView>& baijinChooseImage() const {
    return baijinChooseImage_;
  }
  const std::shared_ptr<platform::ImageView>& zhizunChooseImage() const {
    return zhizunChooseImage_;
  }
  const std::shared_ptr<platform::ImageView>& baijinpointImage() const { return baijinpointImage_; }
  const std::shared_ptr<platform::ImageView>& zhizunpointImage() const { return zhizunpointImage_; }
  const std::shared_ptr<platform::Button>& startBtn() const { return startBtn_; }
  const std::shared_ptr<platform::Label>& starttips() const { return starttips_; }
  const std::shared_ptr<platform::ImageView>& giftItemBg() const { return giftItemBg_; }
  const std::shared_ptr<platform::Label>& progresstips() const { return progresstips_; }
  const std::shared_ptr<platform::ImageView>& progressBg() const { return progressBg_; }
  const std::shared_ptr<platform::ImageView>& progressImg() const { return progressImg_; }
  const std::vector<std::shared_ptr<platform::ImageView>>& progressMarks() const {
    return progressMarks_;
  }
  const std::shared_ptr<ZRJHPropsButton>& fixBtn() const { return fixBtn_; }
  const std::shared_ptr<platform::Button>& ruleBtn() const { return ruleBtn_; }

 protected:
  void drawIt() override;

 private:
  static constexpr platform::DesignOrientation kOrientation = Base::kDesignOrientation;
  double scale(double units) const;
  std::int64_t bjCoin() const;
  std::int64_t zzCoin() const;
  std::int64_t bjStreak() const;
  std::int64_t zzStreak() const;
  void bounce();
  void openGame();

  std::optional<ZRJHLuckFlopModel> model_;
  long isChoosebj_ = 1;
  long isChoosezz_ = 0;

  std::shared_ptr<platform::ImageView> luckyImageView_;
  std::shared_ptr<platform::ImageView> countsBgView_;
  std::shared_ptr<platform::Label> baijinLabel_;
  std::shared_ptr<platform::Label> zhizunLabel_;
  std::shared_ptr<platform::ImageView> addimge_;
  std::shared_ptr<platform::Button> buyButton_;
  std::shared_ptr<platform::Button> baijinButton_;
  std::shared_ptr<platform::Button> zhizunButton_;
  std::shared_ptr<platform::ImageView> baijinChooseImage_;
  std::shared_ptr<platform::ImageView> zhizunChooseImage_;
  std::shared_ptr<platform::ImageView> baijinpointImage_;
  std::shared_ptr<platform::ImageView> zhizunpointImage_;
  std::shared_ptr<platform::Button> startBtn_;
  std::shared_ptr<platform::Label> starttips_;
  std::shared_ptr<platform::ImageView> giftItemBg_;
  std::shared_ptr<platform::Label> progresstips_;
  std::shared_ptr<platform::ImageView> progressBg_;
  std::shared_ptr<platform::ImageView> progressImg_;
  std::vector<std::shared_ptr<platform::ImageView>> progressMarks_;
  std::shared_ptr<ZRJHPropsButton> fixBtn_;
  std::shared_ptr<platform::Button> ruleBtn_;
};

extern template class LuckyCardCell<ZRRightViewCell>;
extern template class LuckyCardCell<ZRPorContentGiftCell>;

class ZRJHLuckyCardCell : public LuckyCardCell<ZRRightViewCell> {
 public:
  using LuckyCardCell::LuckyCardCell;
};

class ZRJHPorLuckyCardCell : public LuckyCardCell<ZRPorContentGiftCell> {
 public:
  using LuckyCardCell::LuckyCardCell;
};

// Installs both cells in the content-cell registry (start-up, main thread).
void installLuckyCardCells();

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_LOTTERY_LUCKYCARDCELLS_H_
