#ifndef GAMESDK_ACTIVITIES_OFFERS_ZRJHPOPTIPSVIEW_H_
#define GAMESDK_ACTIVITIES_OFFERS_ZRJHPOPTIPSVIEW_H_
// The infinite-recharge page's start tip: a text with a close button and a
// "确 定" button, each running only its own block before the tip leaves.
// Presented over the key window behind a cover that does nothing (black
// 0.3 under a dark blur 0.5), 280 x 180 design units. Main queue.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHPopTipsView : public platform::View {
  struct Key {};

 public:
  static std::shared_ptr<ZRJHPopTipsView> create();
  explicit ZRJHPopTipsView(Key);
  ~ZRJHPopTipsView() override;

  void setContentString(std::string_view text);
  void setCloseBlock(std::function<void()> block) { closeBlock_ = std::move(block); }
  void setSureBlock(std::function<void()> block) { sureBlock_ = std::move(block); }
  void show();
  // Close button: closeBlock, then the removal, on a later main-queue turn.
  void dissmiss();
  // Confirm button: sureBlock, then the removal, on a later main-queue turn.
  void sureBtnClick();

  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::Button>& sureBtn() const { return sureBtn_; }
  const std::shared_ptr<platform::Label>& content() const { return content_; }

 private:
  void drawIt();

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::Button> sureBtn_;
  std::shared_ptr<platform::Label> content_;
  std::function<void()> closeBlock_;
  std::function<void()> sureBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_OFFERS_ZRJHPOPTIPSVIEW_H_
