#ifndef GAMESDK_WINDOWS_SHARED_ZRJHVOUCHERRULEVIEW_H_
#define GAMESDK_WINDOWS_SHARED_ZRJHVOUCHERRULEVIEW_H_
// The modal pop-up that shows an activity's rule text: a framed box with a
// rules title picture, a scrolling read-only text area, a close button and
// a "确 定" button, both of which close it. Presented like every operations
// pop-up (ModalPresentation.h): a cover tinted black 0.3 under a dark blur
// at 0.5, a box of 360 x 286 design units centred on the key window.
//
// What the activities call, in this order (main queue):
//
//   auto popup = ZRJHVoucherRuleView::create();   // built for the orientation of now
//   popup->setContentString(record.rule_1);       // empty shows an empty area
//   popup->show();
//
// closeBlock is kept for hosts; the pop-up itself never runs it.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHVoucherRuleView : public platform::View {
  struct Key {};

 public:
  static std::shared_ptr<ZRJHVoucherRuleView> create();
  explicit ZRJHVoucherRuleView(Key);
  ~ZRJHVoucherRuleView() override;

  // Made by show(); null before.
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::ImageView>& titleBg() const { return titleBg_; }
  const std::shared_ptr<platform::TextView>& content() const { return content_; }
  const std::shared_ptr<platform::Button>& sureBtn() const { return sureBtn_; }

  const std::function<void()>& closeBlock() const { return closeBlock_; }
  void setCloseBlock(std::function<void()> closeBlock) { closeBlock_ = std::move(closeBlock); }

  // The rule text; a long one scrolls inside the text area.
  void setContentString(std::string_view text);
  // Shows the cover and the pop-up on the key window.
  void show();
  // Both buttons: removes cover, close button and pop-up on the main queue.
  void dissmiss();

 private:
  void drawIt();

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::ImageView> titleBg_;
  std::shared_ptr<platform::TextView> content_;
  std::shared_ptr<platform::Button> sureBtn_;
  std::function<void()> closeBlock_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_SHARED_ZRJHVOUCHERRULEVIEW_H_
