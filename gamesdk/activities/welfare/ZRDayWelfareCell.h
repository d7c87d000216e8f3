#pragma once
// The coin shop of the gifts window (menu "9"), landscape: the coin balance,
// the rule button, the daily track of three sign-in steps and a luxury gift
// joined by a bar, and the panel under its two tabs.
#include "gamesdk/activities/welfare/ZRDayChildBtn.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

namespace gamesdk {

class ZRDayWelfareCell : public ZRRightViewCell {
 public:
  using ZRRightViewCell::ZRRightViewCell;
  ~ZRDayWelfareCell() override;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  // A tap on a step: claims it when it is claimable.
  void subBtnClick(ZRDayChildBtn& step);
  // A tap on a tab: the tapped one becomes the selected, larger one.
  void recordBtnClick(platform::Button& tab);
  // Shows the coin shop's rules in the rules pop-up.
  void voucherRuleClick();

  const std::optional<ZRJHPropsModel>& model() const { return model_; }
  const std::vector<std::shared_ptr<ZRDayChildBtn>>& numsArray() const { return numsArray_; }
  const std::shared_ptr<platform::Label>& coinLabel() const { return coinLabel_; }
  const std::shared_ptr<platform::ImageView>& progressImg() const { return progressImg_; }
  const std::shared_ptr<platform::Button>& ruleBtn() const { return ruleBtn_; }
  const std::shared_ptr<platform::Button>& recordBtn() const { return recordBtn_; }
  const std::shared_ptr<platform::Button>& shopBtn() const { return shopBtn_; }
  const std::shared_ptr<platform::ImageView>& recoTitleBg() const { return recoTitleBg_; }
  const std::shared_ptr<platform::ImageView>& shopTitleBg() const { return shopTitleBg_; }

 protected:
  void drawIt() override;

 private:
  // The coin reply's "data", on the main queue.
  void showCoins(const platform::Json& data);
  // The step's gift beside it, on the open gifts window, for 3 seconds.
  void showStepTip(ZRDayChildBtn& step);

  std::optional<ZRJHPropsModel> model_;
  std::vector<std::shared_ptr<ZRDayChildBtn>> numsArray_;
  std::shared_ptr<platform::ImageView> coinBg_;
  std::shared_ptr<platform::ImageView> coinBgLogo_;
  std::shared_ptr<platform::Label> coinLabel_;
  std::shared_ptr<platform::Button> ruleBtn_;
  std::shared_ptr<platform::ImageView> progressBg_;
  std::shared_ptr<platform::ImageView> progressImg_;
  std::shared_ptr<platform::ImageView> shopBg_;
  std::shared_ptr<platform::ImageView> shoptopBg_;
  std::shared_ptr<platform::Button> recordBtn_;
  std::shared_ptr<platform::Button> shopBtn_;
  std::shared_ptr<platform::ImageView> recoTitleBg_;
  std::shared_ptr<platform::ImageView> shopTitleBg_;
};

// The fixed text of the coin shop's rules pop-up.
extern const char* const kCoinShopRulesText;

// Installs the coin shop's cells into the content-cell registry under their
// class names. Main queue, at start-up.
void installCoinShopCells();

}  // namespace gamesdk
