#ifndef GAMESDK_ACTIVITIES_LOTTERY_ZRBUGDESCVIEW_H_
#define GAMESDK_ACTIVITIES_LOTTERY_ZRBUGDESCVIEW_H_
// One online-time rule of the bug turntable: the rule's text ("在线N分钟：抽奖M次"
// or "立即获得：抽奖M次") and its claim button, enabled for an open rule not
// yet claimed. A claim asks the server for the rule's draws; on success the
// row sends the reload event "15" on the main queue. The claim's reply
// reaches the event block even when the row was thrown away meanwhile (a
// re-bind rebuilds the rows). Laid out on the canvas of the cell that
// makes it. Main queue only.
#include <memory>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/records/LotteryRecords.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZREventHandleViewModel;

class ZRBugDescView : public platform::View {
  struct Key {};

 public:
  // A built row on the given canvas; the cell makes it with an empty frame
  // and sets the frame afterwards.
  static std::shared_ptr<ZRBugDescView> create(
      platform::DesignOrientation orientation,
      const platform::Rect& frame = platform::Rect::zero());
  ZRBugDescView(Key, platform::DesignOrientation orientation, const platform::Rect& frame);
  ~ZRBugDescView() override;

  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }
  const std::shared_ptr<platform::Label>& desc() const { return desc_; }
  // The claim client, made on first use.
  const std::shared_ptr<ZREventHandleViewModel>& handleModel();

  const BTRules& rule() const { return rule_; }
  // Stores the rule; sets the text and the button's state.
  void setRule(const BTRules& rule);
  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> userInfo) {
    userInfo_ = std::move(userInfo);
  }
  void setEventHandlerBlock(SubviewEventBlock block) { eventHandlerBlock_ = std::move(block); }

  // The claim button's action.
  void getBtnClick();

 private:
  void drawIt();

  platform::DesignOrientation orientation_;
  std::shared_ptr<platform::Button> getBtn_;
  std::shared_ptr<platform::Label> desc_;
  std::shared_ptr<ZREventHandleViewModel> handleModel_;
  BTRules rule_;
  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  SubviewEventBlock eventHandlerBlock_;
};

// The rule's text.
std::string bugRuleText(const BTRules& rule);

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_LOTTERY_ZRBUGDESCVIEW_H_
