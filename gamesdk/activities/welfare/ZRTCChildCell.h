#ifndef GAMESDK_ACTIVITIES_WELFARE_ZRTCCHILDCELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZRTCCHILDCELL_H_
// One tier row of the cumulative recharge: the activity and tier title, the
// rewards in a sideways strip and the claim button. Laid out at build by
// the status-bar orientation of that moment.
#include <functional>
#include <memory>
#include <string>

#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace gamesdk {

class ZRJHPropsButton;

class ZRTCChildCell : public platform::TableViewCell {
 public:
  // A tap on the claim button: type 2 with {"good_id": full_id}.
  using EventBlock = std::function<void(long type, const SubviewBuyOrder& data)>;

  explicit ZRTCChildCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                         std::string reuseIdentifier = {});
  ~ZRTCChildCell() override;

  void binData(const TCSBList& tier);
  void getBtnClick();
  void clickFixedBtn(ZRJHPropsButton& button);

  const EventBlock& eventHandlerBlock() const { return eventHandlerBlock_; }
  void setEventHandlerBlock(EventBlock block) { eventHandlerBlock_ = std::move(block); }

  const TCSBList& listmodel() const { return listmodel_; }
  const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }

 private:
  platform::WeakAnchor<ZRTCChildCell> anchor_{this};
  TCSBList listmodel_;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::shared_ptr<platform::Button> getBtn_;
  EventBlock eventHandlerBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZRTCCHILDCELL_H_
