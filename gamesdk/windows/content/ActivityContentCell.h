#ifndef GAMESDK_WINDOWS_CONTENT_ACTIVITYCONTENTCELL_H_
#define GAMESDK_WINDOWS_CONTENT_ACTIVITYCONTENTCELL_H_
// What the four content base cells (gifts and mall, landscape and portrait)
// share: the activity-ended notice and the daily floating gift, laid out on
// the canvas the base cell names. The frames of each base cell stay in its
// own layout table.
#include <memory>

#include "gamesdk/windows/content/ZRContentCell.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

template <platform::DesignOrientation Orientation>
class ActivityContentCell : public ZRContentCell {
 public:
  // The canvas a twin over this base lays itself out on.
  static constexpr platform::DesignOrientation kDesignOrientation = Orientation;

  using ZRContentCell::ZRContentCell;
  ~ActivityContentCell() override;

  // The activity-ended notice, hidden until a subclass shows it.
  const std::shared_ptr<platform::Label>& nosetLabel();
  // The daily floating gift; touch-up-inside calls dayGiftImageClick.
  const std::shared_ptr<platform::Button>& dayGiftImage();
  // Does nothing here.
  virtual void dayGiftImageClick() {}

 private:
  std::shared_ptr<platform::Label> nosetLabel_;
  std::shared_ptr<platform::Button> dayGiftImage_;
};

extern template class ActivityContentCell<platform::DesignOrientation::Landscape>;
extern template class ActivityContentCell<platform::DesignOrientation::Portrait>;

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_CONTENT_ACTIVITYCONTENTCELL_H_
