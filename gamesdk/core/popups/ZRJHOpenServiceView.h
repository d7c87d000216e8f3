#ifndef GAMESDK_CORE_POPUPS_ZRJHOPENSERVICEVIEW_H_
#define GAMESDK_CORE_POPUPS_ZRJHOPENSERVICEVIEW_H_
// The open-service list ("开服信息"): the game's server openings, one row
// each (server name, opening time) under a header row ("区服", "开服时间"),
// in a scroll view inside the launch notice's frame. Its close button takes
// it down. requestList fetches the openings from the operations server.
//
//   ZRJHOpenServiceView::requestList([](const platform::Json& data) {
//     auto list = ZRJHOpenServiceView::create();
//     list->binData(data);
//     list->show();
//   });
//
// Main queue only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "platform/values/Json.h"

namespace gamesdk {

class ZRJHOpenServiceView : public platform::View {
  struct Key {};

 public:
  // One opening.
  struct Opening {
    std::string serviceName;
    std::string openTime;
  };
  using ListLoaded = std::function<void(const platform::Json& data)>;

  static std::shared_ptr<ZRJHOpenServiceView> create();
  explicit ZRJHOpenServiceView(Key);
  ~ZRJHOpenServiceView() override;

  // The encrypted POST of {"gameId"} to "/api/v1/Game/OpenService/list" on
  // the operations server; on code "200" `success` gets "data", on the main
  // queue. Anything else calls nothing.
  static void requestList(ListLoaded success);

  // A list of objects with "serviceName" and "openTime" (taken as their
  // text); anything that is not a list shows only the header row.
  void binData(const platform::Json& list);
  // Cover and pop-up on the key window, centred.
  void show();
  // Removes the cover, the close button and the pop-up on the main queue.
  void dissmiss();

  const std::vector<Opening>& osArray() const { return osArray_; }
  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

 private:
  void drawIt();
  void addRow(const std::string& name, const std::string& time, size_t index);

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::vector<Opening> osArray_;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_POPUPS_ZRJHOPENSERVICEVIEW_H_
