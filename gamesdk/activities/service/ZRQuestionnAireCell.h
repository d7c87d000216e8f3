#ifndef GAMESDK_ACTIVITIES_SERVICE_ZRQUESTIONNAIRECELL_H_
#define GAMESDK_ACTIVITIES_SERVICE_ZRQUESTIONNAIRECELL_H_
// The questionnaire page of the gifts window (menu "21", shown under menu
// "9"), landscape and portrait: one flow (QuestionnaireFlow), two frames.
// The portrait twin binds only for menu "9" and carries the switch back to
// the coin shop ("泽恩商城"), shown when the extra sub-menus hold both the
// coin shop ("211") and the questionnaire ("21").
#include "gamesdk/activities/service/QuestionnaireFlow.h"

namespace gamesdk {

class ZRQuestionnAireCell : public QuestionnaireFlow<ZRRightViewCell> {
 public:
  using QuestionnaireFlow<ZRRightViewCell>::QuestionnaireFlow;
  ~ZRQuestionnAireCell() override;

 protected:
  const std::shared_ptr<platform::Label>& questionTipLabel() override { return topTipLabel(); }
};

class ZRPorQuestionnAireCell : public QuestionnaireFlow<ZRPorContentGiftCell> {
 public:
  using QuestionnaireFlow<ZRPorContentGiftCell>::QuestionnaireFlow;
  ~ZRPorQuestionnAireCell() override;

  // Only menu "9": updates the switch, then binds as the landscape twin.
  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  // "泽恩商城": the window shows the coin shop (sub-index 0).
  void switchBtnClick();

  const std::shared_ptr<platform::ImageView>& switchBg() const { return switchBg_; }
  const std::shared_ptr<platform::Button>& switchBtn0() const { return switchBtn0_; }
  const std::shared_ptr<platform::Button>& switchBtn1() const { return switchBtn1_; }

 protected:
  void drawIt() override;
  const std::shared_ptr<platform::Label>& questionTipLabel() override { return bottomTipLabel(); }

 private:
  void updateSwitch();

  std::shared_ptr<platform::ImageView> switchBg_;
  std::shared_ptr<platform::Button> switchBtn0_;
  std::shared_ptr<platform::Button> switchBtn1_;
};

// Installs both cells in the content-cell registry under their class names
// and the questionnaire invitation in the pop-up queue. Main queue, at
// start-up.
void installQuestionnaireCells();

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_SERVICE_ZRQUESTIONNAIRECELL_H_
