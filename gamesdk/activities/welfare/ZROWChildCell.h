#ifndef GAMESDK_ACTIVITIES_WELFARE_ZROWCHILDCELL_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZROWCHILDCELL_H_
// One online-time tier of the online-time welfare table: the tier's minutes
// in its corner, up to five reward columns with their claimed marks and the
// one-tap claim button. ZROWChildCell is the landscape row,
// ZRPorOWChildCell the portrait one.
#include <functional>
#include <memory>
#include <vector>

#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TableViewCell.h"

namespace gamesdk {

class ZRJHPropsButton;

template <platform::DesignOrientation Orientation>
class OnlineWelfareRow : public platform::TableViewCell {
 public:
  // The canvas the row lays itself out on.
  static constexpr platform::DesignOrientation kDesignOrientation = Orientation;

  // A tap on the claim button: type 3 with {"good_id": tid}.
  using EventBlock = std::function<void(long type, const SubviewBuyOrder& data)>;

  explicit OnlineWelfareRow(
      platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
      std::string reuseIdentifier = {});
  ~OnlineWelfareRow() override;

  void binData(const OTMenu_InfoList& tier);
  void clickFixedBtn(ZRJHPropsButton& button);
  void getBtnClick();

  const EventBlock& eventHandlerBlock() const { return eventHandlerBlock_; }
  void setEventHandlerBlock(EventBlock block) { eventHandlerBlock_ = std::move(block); }

  const OTMenu_InfoList& listmodel() const { return listmodel_; }
  // The five prop buttons and their separators.
  const std::vector<std::shared_ptr<ZRJHPropsButton>>& listArray() const { return listArray_; }
  const std::vector<std::shared_ptr<platform::View>>& marginArray() const { return marginArray_; }
  const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::Button>& getBtn() const { return getBtn_; }

 private:
  static constexpr platform::DesignOrientation kOrientation = Orientation;
  void drawIt();

  platform::WeakAnchor<OnlineWelfareRow> anchor_{this};
  OTMenu_InfoList listmodel_;
  std::vector<std::shared_ptr<ZRJHPropsButton>> listArray_;
  std::vector<std::shared_ptr<platform::View>> marginArray_;
  std::shared_ptr<platform::View> contentBg_;
  std::shared_ptr<platform::View> titleBg_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::Button> getBtn_;
  EventBlock eventHandlerBlock_;
};

class ZROWChildCell : public OnlineWelfareRow<platform::DesignOrientation::Landscape> {
 public:
  using OnlineWelfareRow::OnlineWelfareRow;
};

class ZRPorOWChildCell : public OnlineWelfareRow<platform::DesignOrientation::Portrait> {
 public:
  using OnlineWelfareRow::OnlineWelfareRow;
};

extern template class OnlineWelfareRow<platform::DesignOrientation::Landscape>;
extern template class OnlineWelfareRow<platform::DesignOrientation::Portrait>;

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZROWCHILDCELL_H_
