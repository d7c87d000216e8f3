#ifndef GAMESDK_ACTIVITIES_LOTTERY_ZRPIECETURNVIEW_H_
#define GAMESDK_ACTIVITIES_LOTTERY_ZRPIECETURNVIEW_H_
// One prize slot of a turntable ring: a backing plate, the icon in its frame,
// the caption, the highlight button with its arrow and, over the upper
// middle, the button that shows the prize's floating tip for 3 seconds.
// Frames are design units of the status-bar orientation when built. The host
// places, turns and styles the piece through the accessors. Main queue only.
#include <cstdint>
#include <memory>

#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRPieceTurnView : public platform::View {
 public:
  explicit ZRPieceTurnView(const platform::Rect& frame);
  ~ZRPieceTurnView() override;

  const std::shared_ptr<platform::Button>& tipsBtn() const { return tipsBtn_; }
  const std::shared_ptr<platform::ImageView>& iconBg() const { return iconBg_; }
  const std::shared_ptr<platform::ImageView>& maskingBg() const { return maskingBg_; }
  const std::shared_ptr<platform::ImageView>& icon() const { return icon_; }
  const std::shared_ptr<platform::ImageView>& arrow() const { return arrow_; }
  const std::shared_ptr<platform::Label>& name() const { return name_; }
  const std::shared_ptr<platform::Button>& selectBtn() const { return selectBtn_; }

  const AnyRewardItem& item() const { return item_; }
  // Stores the prize, loads its icon and writes its name as the caption.
  void setItem(AnyRewardItem item);
  std::int64_t type() const { return type_; }
  void setType(std::int64_t type) { type_ = type; }

  // The current slot's look (highlight frame, arrow shown) or the others'.
  void setSelectedLook(bool selected);

  // Shows the prize's floating tip: on the turntable cell in landscape, on
  // the open portrait mall window in portrait.
  void tapTurnView();

 private:
  void drawIt();

  std::shared_ptr<platform::Button> tipsBtn_;
  std::shared_ptr<platform::ImageView> iconBg_;
  std::shared_ptr<platform::ImageView> maskingBg_;
  std::shared_ptr<platform::ImageView> icon_;
  std::shared_ptr<platform::ImageView> arrow_;
  std::shared_ptr<platform::Label> name_;
  std::shared_ptr<platform::Button> selectBtn_;
  AnyRewardItem item_;
  std::int64_t type_ = 0;
};

class ZRFloatTipView;

// The turntable cell's own tips (main queue): on `cell`, 55 units right of
// the anchor, its bottom held at 367 units. Nothing without a cell.
void showTurnTableTipOnCell(const std::shared_ptr<platform::View>& cell,
                            const platform::View& anchor,
                            const std::shared_ptr<ZRFloatTipView>& tip);
// A portrait piece's tip: on the last open portrait mall window, held inside
// 375 x 667 units, then 20 units up and left. Nothing without that window.
void showTurnTableTipOnMallWindow(const platform::View& anchor,
                                  const std::shared_ptr<ZRFloatTipView>& tip);

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_LOTTERY_ZRPIECETURNVIEW_H_
