#ifndef GAMESDK_WINDOWS_SHARED_ZRFLOATTIPVIEW_H_
#define GAMESDK_WINDOWS_SHARED_ZRFLOATTIPVIEW_H_
// The small tooltip that explains one reward item (or one daily coin gift of
// the coin shop): a background picture with the item's title on top and its
// description below, sized to its text. It only fills and sizes itself; the
// tapped control's host places it and takes it away (FloatTipPresentation.h
// does the showing and the 3-second removal).
//
// What the activities call, in this order (main queue):
//
//   auto tip = std::make_shared<ZRFloatTipView>();
//   tip->setType(15);                    // optional, before setModel: 15 shows the name alone
//   tip->setModel(item);                 // any reward item record, or
//   tip->setCoinmodel(coinGift);         // a coin-shop gift
//   // place at the host's offsets, then showFloatTip(container, tip, frame)
//
// Every bind lays the tip out anew for the status-bar orientation of that
// moment and puts its origin back at 0, 0 (the frame's size is the
// background's). Later rotations do not lay it out again.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/service/records/CoinShopRecords.h"
#include "gamesdk/windows/shared/AnyRewardItem.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRFloatTipView : public platform::View {
 public:
  // The item lists of the bug turntable: prizes show without an amount.
  static constexpr std::int64_t kNameOnlyType = 15;

  ZRFloatTipView();
  explicit ZRFloatTipView(const platform::Rect& frame);
  ~ZRFloatTipView() override;

  // The background picture, the only direct subview; it holds both labels.
  const std::shared_ptr<platform::ImageView>& floatBg() const { return floatBg_; }
  const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::Label>& descLabel() const { return descLabel_; }

  std::int64_t type() const { return type_; }
  // Stores the type only: set it before setModel to take effect.
  void setType(std::int64_t type) { type_ = type; }

  // The item shown (kept as bound; empty until bound).
  const AnyRewardItem& model() const { return model_; }
  // Title "name * amount" (the name alone for type 15), the description
  // below; fills and lays the tip out.
  void setModel(AnyRewardItem model);

  const std::optional<ZRJHShopCoinModel>& coinmodel() const { return coinmodel_; }
  // Title gift_title, description gift_desc; the type plays no part.
  void setCoinmodel(ZRJHShopCoinModel coinmodel);

  // The title of an item as the tip shows it.
  static std::string titleText(const AnyRewardItem& item, std::int64_t type);

 private:
  void drawIt();
  void fill(const std::string& title, const std::string& desc);

  std::shared_ptr<platform::ImageView> floatBg_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::Label> descLabel_;
  std::int64_t type_ = 0;
  AnyRewardItem model_;
  std::optional<ZRJHShopCoinModel> coinmodel_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_SHARED_ZRFLOATTIPVIEW_H_
