#ifndef GAMESDK_ACTIVITIES_SERVICE_ZRJHQUESTIONPOPVIEW_H_
#define GAMESDK_ACTIVITIES_SERVICE_ZRJHQUESTIONPOPVIEW_H_
// The invitation to a questionnaire that the pop-up queue shows: the
// theme's title and content pictures, for themes "1" and "2" a row of the
// theme's rewards, a close button and "前往". Both buttons first take the
// first "21-" entry (every copy of it) out of the queue, then remove the
// pop-up on a later turn and run their callback: "前往" the pop callback
// (the queue opens the questionnaire page), the close button the close
// callback. 550 by 248 design units in landscape, 375 by 300 in portrait,
// by the status-bar orientation at drawing, centred on the key window over
// a clear cover with a dark blur.
//
//   auto popup = ZRJHQuestionPopView::create();
//   popup->binData(record);          // or binData3() for theme "3"
//   popup->setPopBlock([] { ... });
//   popup->show();
//
// Main queue only.
#include <memory>

#include "gamesdk/service/QueuePopups.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRJHQuestionPopView : public platform::View, public ZRJHQuestionPopup {
  struct Key {};

 public:
  static std::shared_ptr<ZRJHQuestionPopView> create();
  explicit ZRJHQuestionPopView(Key);
  ~ZRJHQuestionPopView() override;

  void binData(const ZRJHQuestionGiftModel& record) override;
  void binData3() override;
  void show() override;
  // "前往" and the close button.
  void toQuestionViewClick();
  void dissmiss();

  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::ImageView>& titleBg() const { return titleBg_; }
  const std::shared_ptr<platform::ImageView>& contentBg() const { return contentBg_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::Button>& toQuestionView() const { return toQuestionView_; }

 private:
  void drawIt();
  void leave(bool toQuestion);

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::ImageView> titleBg_;
  std::shared_ptr<platform::ImageView> contentBg_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::shared_ptr<platform::Button> toQuestionView_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_SERVICE_ZRJHQUESTIONPOPVIEW_H_
