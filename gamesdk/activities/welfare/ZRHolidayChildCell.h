#ifndef GAMESDK_ACTIVITIES_WELFARE_ZRHOLIDAYCHILDCELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZRHOLIDAYCHILDCELL_H_
// One recharge tier of the holiday grid: a name written one character a
// line, the threshold, the rewards two a row and the claim button. Sizes
// follow the status-bar orientation (the scale at build, the layout at
// every bind).
#include <functional>
#include <memory>
#include <string>

#include "gamesdk/service/records/WelfareRecords.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRJHPropsButton;

class ZRHolidayChildCell : public platform::CollectionViewCell {
 public:
  // A tap on the claim button: type 5 with "1".
  using EventBlock = std::function<void(long type, const std::string& data)>;

  explicit ZRHolidayChildCell(const platform::Rect& frame);
  ~ZRHolidayChildCell() override;

  void binData(const HGProp_List& tier);
  // `text` with a line break after each code point but the last.
  static std::string setVerticalText(const std::string& text);
  void clickFixedBtn(ZRJHPropsButton& button);
  void getBtnClick();

  const EventBlock& eventHandlerBlock() const { return eventHandlerBlock_; }
  void setEventHandlerBlock(EventBlock block) { eventHandlerBlock_ = std::move(block); }

  const std::shared_ptr<platform::ImageView>& contentBg() const { return contentBg_; }
  const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::Label>& ruleLabel() const { return ruleLabel_; }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

 private:
  void setupChilds();

  platform::WeakAnchor<ZRHolidayChildCell> anchor_{this};
  platform::DesignOrientation orientationAtBuild_ = platform::DesignOrientation::Landscape;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::ImageView> iconBg_;
  std::shared_ptr<platform::ImageView> titleBg_;
  std::shared_ptr<platform::ImageView> ruleBg_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::Label> ruleLabel_;
  std::shared_ptr<platform::Button> getBtn_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  EventBlock eventHandlerBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZRHOLIDAYCHILDCELL_H_
