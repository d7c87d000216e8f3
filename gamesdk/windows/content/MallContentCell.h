#ifndef GAMESDK_WINDOWS_CONTENT_MALLCONTENTCELL_H_
#define GAMESDK_WINDOWS_CONTENT_MALLCONTENTCELL_H_
// What the two mall base cells (ZRPropsRightBaseCell in landscape,
// ZRPorContentMallCell in portrait) share: the cell's own turntable API
// client and the bind of a menu's record, which does nothing here.
#include <memory>
#include <string>

#include "gamesdk/windows/content/ActivityContentCell.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {

class ZREventHandleViewModel;

template <platform::DesignOrientation Orientation>
class MallContentCell : public ActivityContentCell<Orientation> {
 public:
  using ActivityContentCell<Orientation>::ActivityContentCell;
  ~MallContentCell() override;

  // The cell's own turntable API client, made on first use.
  const std::shared_ptr<ZREventHandleViewModel>& handleModel();

  // Menu id text and the record map. Does nothing here.
  virtual void binDataWithEvent(const std::string& menuId, const ZRMenuData& data);

 private:
  std::shared_ptr<ZREventHandleViewModel> handleModel_;
};

extern template class MallContentCell<platform::DesignOrientation::Landscape>;
extern template class MallContentCell<platform::DesignOrientation::Portrait>;

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_MALLCONTENTCELL_H_
