#ifndef GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITESUCCESSVIEW_H_
#define GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITESUCCESSVIEW_H_
// The result of an infinite-recharge turn: the amount won as "￥<amount>"
// with a close and a confirm button that both run closeBlock and then take
// the view away. Presented over the key window behind a cover that does
// nothing (black 0.3 under a dark blur 0.5), 300 x 280 design units.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHInfiniteSuccessView : public platform::View {
  struct Key {};

 public:
  static std::shared_ptr<ZRJHInfiniteSuccessView> create();
  explicit ZRJHInfiniteSuccessView(Key);
  ~ZRJHInfiniteSuccessView() override;

  // The amount as text.
  void bindModel(std::string_view amount);
  void setCloseBlock(std::function<void()> block) { closeBlock_ = std::move(block); }
  void show();
  // Both buttons: closeBlock, then the removal, on a later main-queue turn.
  void dissmiss();

  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::Button>& sureBtn() const { return sureBtn_; }
  const std::shared_ptr<platform::Label>& moneyLabel() const { return moneyLabel_; }

 private:
  void drawIt();

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::Button> sureBtn_;
  std::shared_ptr<platform::Label> moneyLabel_;
  std::function<void()> closeBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITESUCCESSVIEW_H_
