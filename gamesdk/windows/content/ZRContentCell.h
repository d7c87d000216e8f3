#ifndef GAMESDK_WINDOWS_CONTENT_ZRCONTENTCELL_H_
#define GAMESDK_WINDOWS_CONTENT_ZRCONTENTCELL_H_
// What every cell of the content tables shares: two-phase building, the role
// record, the event block and its own activity API client.
//
// Building: a C++ constructor cannot reach a subclass's drawIt, so a cell is
// made in two steps, construct and then buildOnce(), which runs drawIt the
// first time only. The content tables make their cells through the cell
// registry (ZRContentCellRegistry), which does both; a re-bind never builds
// again. The constructor does what the platform's initialiser does for
// these cells: no selection style, a clear cell and content view.
//
// Views are made on first access and kept for the cell's lifetime. A
// subclass's drawIt calls its base's drawIt first, then adds its own views.
#include <memory>
#include <string>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/TableViewCell.h"

namespace gamesdk {

class ZRJHPropsGiftsViewModel;

class ZRContentCell : public platform::TableViewCell {
 public:
  explicit ZRContentCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                         std::string reuseIdentifier = {});
  ~ZRContentCell() override;

  // Runs drawIt the first time; later calls do nothing.
  void buildOnce();
  bool isBuilt() const { return built_; }

  // The set look of every content cell: calls the platform's setSelected.
  using platform::TableViewCell::setSelected;

  // The role record, set by the table before every bind; passed on as is.
  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> userInfo) {
    userInfo_ = std::move(userInfo);
  }

  // Set by the table after every bind (replacing the one before).
  const SubviewEventBlock& eventHandlerBlock() const { return eventHandlerBlock_; }
  void setEventHandlerBlock(SubviewEventBlock block) { eventHandlerBlock_ = std::move(block); }
  // Calls eventHandlerBlock with the event when it is set; else drops it.
  void sendEvent(long type, const SubviewEventData& data = {});

  // The cell's own activity API client, made on first use.
  const std::shared_ptr<ZRJHPropsGiftsViewModel>& viewModel();

 protected:
  // Builds the cell's views; runs once per cell object (see buildOnce).
  virtual void drawIt() {}

 private:
  bool built_ = false;
  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  SubviewEventBlock eventHandlerBlock_;
  std::shared_ptr<ZRJHPropsGiftsViewModel> viewModel_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ZRCONTENTCELL_H_
