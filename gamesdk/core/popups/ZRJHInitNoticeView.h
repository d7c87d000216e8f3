#ifndef GAMESDK_CORE_POPUPS_ZRJHINITNOTICEVIEW_H_
#define GAMESDK_CORE_POPUPS_ZRJHINITNOTICEVIEW_H_
// The launch notice: shown during launch when the SDK server's "/init"
// reply carries a notice. Type "1" shows a text, "2" a web page (with the
// page bridge of NoticePopupView), "3" a text ending in one underlined link;
// any other type only the title. Its close button takes it down and then
// lets the launch go on through the close callback.
//
//   auto notice = ZRJHInitNoticeView::create();
//   notice->binData(reply);          // or the notice's fields
//   notice->show();
//   notice->setCloseBlock(continueLaunch);
//
// Main queue only.
#include <functional>
#include <memory>
#include <string>

#include "gamesdk/core/CorePopups.h"
#include "gamesdk/core/popups/NoticePopupView.h"
#include "platform/values/Json.h"

namespace gamesdk {

class ZRJHInitNoticeView : public NoticePopupView {
  struct Key {};

 public:
  // The platform's `init`: a built notice with a zero frame, laid out for
  // the current orientation.
  static std::shared_ptr<ZRJHInitNoticeView> create();
  explicit ZRJHInitNoticeView(Key);
  ~ZRJHInitNoticeView() override;

  // The whole "/init" reply: data.notice_data's values taken as their text
  // (an absent one reads "(null)").
  void binData(const platform::Json& reply);
  // The notice's fields.
  void binData(const LaunchNotice& notice);

  void setCloseBlock(std::function<void()> closeBlock) { closeBlock_ = std::move(closeBlock); }

 protected:
  platform::Rect panelFrame() const override;
  void didDismiss() override;

 private:
  void drawIt();

  std::function<void()> closeBlock_;
  bool linkTapAttached_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_POPUPS_ZRJHINITNOTICEVIEW_H_
