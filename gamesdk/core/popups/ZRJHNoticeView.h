#ifndef GAMESDK_CORE_POPUPS_ZRJHNOTICEVIEW_H_
#define GAMESDK_CORE_POPUPS_ZRJHNOTICEVIEW_H_
// The notice pop-up behind the age badge: the "/notice/index" reply's title
// and text in the notice frame, with a close button in its top right
// corner. Its web view and link text are built hidden and never used, and
// closing it calls nothing.
//
//   auto notice = ZRJHNoticeView::create();
//   notice->binData(reply["data"]);
//   notice->show();
//
// Main queue only.
#include <memory>

#include "gamesdk/core/CorePopups.h"
#include "gamesdk/core/popups/NoticePopupView.h"
#include "platform/ui/Forward.h"
#include "platform/values/Json.h"

namespace gamesdk {

class ZRJHNoticeView : public NoticePopupView {
  struct Key {};

 public:
  // The platform's `init`: a built pop-up with a zero frame, laid out for
  // the current orientation.
  static std::shared_ptr<ZRJHNoticeView> create();
  explicit ZRJHNoticeView(Key);
  ~ZRJHNoticeView() override;

  // The reply's "data": "title" and "content" taken as their text.
  void binData(const platform::Json& data);
  void binData(const AgeNotice& notice);

  const std::shared_ptr<platform::ImageView>& titleBg() const { return titleBg_; }

 protected:
  platform::Rect panelFrame() const override;

 private:
  void drawIt();

  std::shared_ptr<platform::ImageView> titleBg_;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_POPUPS_ZRJHNOTICEVIEW_H_
