#ifndef GAMESDK_SERVICE_TESTING_RECORDINGACTIVITYWINDOW_H_
#define GAMESDK_SERVICE_TESTING_RECORDINGACTIVITYWINDOW_H_
// The activity window without a view of its own, for tests: a plain view
// that goes on the host window's root view when shown, keeps what it was
// given and answers dissmiss as the real window would (close callback with 0
// or without argument, the open-state notice, removal on a later main-queue
// turn). recordingActivityWindows() makes every class of every type so.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/ActivityWindows.h"
#include "gamesdk/service/records/BootIndexRecords.h"

namespace gamesdk {

class RecordingActivityWindow : public ActivityWindow {
 public:
  explicit RecordingActivityWindow(ActivityWindowClass windowClass);

  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) override;
  void setMenuGiftsInfo(std::vector<ZRJHMenuItem> menus) override;
  void setMenuHallInfo(std::vector<ZRJHMenuItem> menus) override;
  void setPropsCloseBlock(PropsCloseBlock block) override;
  void setCloseBlock(CloseBlock block) override;
  void showWithIndex(std::int64_t index) override;
  void showWithIndex(std::int64_t index, std::int64_t subIndex) override;
  void dissmiss() override;

  // What a cell or the close button would do: runs the close callback with
  // `closeType` (or without argument), posts the closed state and removes
  // the window on a later turn.
  void closeWith(std::int64_t closeType);

  const std::shared_ptr<const ZRJSuperRoleModel>& userInfo() const { return userInfo_; }
  // The menu list given, and which setter gave it ("gifts" or "hall").
  const std::vector<ZRJHMenuItem>& menus() const { return menus_; }
  const std::string& menuSetter() const { return menuSetter_; }
  std::optional<std::int64_t> shownIndex() const { return shownIndex_; }
  // Set only by the two-argument show.
  std::optional<std::int64_t> shownSubIndex() const { return shownSubIndex_; }
  int dismissCount() const { return dismissCount_; }
  bool hasPropsCloseBlock() const { return static_cast<bool>(propsCloseBlock_); }
  bool hasCloseBlock() const { return static_cast<bool>(closeBlock_); }

 private:
  void showOnHostWindow();

  std::shared_ptr<const ZRJSuperRoleModel> userInfo_;
  std::vector<ZRJHMenuItem> menus_;
  std::string menuSetter_;
  PropsCloseBlock propsCloseBlock_;
  CloseBlock closeBlock_;
  std::optional<std::int64_t> shownIndex_;
  std::optional<std::int64_t> shownSubIndex_;
  int dismissCount_ = 0;
};

// Makers of RecordingActivityWindow for the three types, for
// installActivityWindows.
ActivityWindowMakers recordingActivityWindows();

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_TESTING_RECORDINGACTIVITYWINDOW_H_
