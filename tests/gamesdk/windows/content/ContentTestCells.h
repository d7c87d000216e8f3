#ifndef TESTS_GAMESDK_WINDOWS_CONTENT_CONTENTTESTCELLS_H_
#define TESTS_GAMESDK_WINDOWS_CONTENT_CONTENTTESTCELLS_H_
// Test cells for the content tables: subclasses of the five base cells that
// count their builds and binds and remember what they were handed, and a
// fixture that installs nothing (every test installs its own cells and the
// registry is emptied after it).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace gamesdk::content_test {

// What a test cell saw at one bind.
struct BindRecord {
  std::string menuId;
  long index = 0;
  bool hadUserInfo = false;
  bool hadEventBlock = false;
  ZRMenuData data;
};

template <class Base>
class CountingGiftsCell : public Base {
 public:
  using Base::Base;
  int draws = 0;
  std::vector<BindRecord> binds;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override {
    binds.push_back({menuId, subViewIndex, this->userInfo() != nullptr,
                     static_cast<bool>(this->eventHandlerBlock()), data});
  }

 protected:
  void drawIt() override {
    Base::drawIt();
    ++draws;
  }
};

template <class Base>
class CountingMallCell : public Base {
 public:
  using Base::Base;
  int draws = 0;
  std::vector<BindRecord> binds;
  // Raised inside every bind when set (the first one is lost: the table
  // sets the block after the bind).
  long eventInBind = -1;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data) override {
    binds.push_back({menuId, 0, this->userInfo() != nullptr,
                     static_cast<bool>(this->eventHandlerBlock()), data});
    if (eventInBind >= 0) this->sendEvent(eventInBind, std::string("in bind"));
  }

 protected:
  void drawIt() override {
    Base::drawIt();
    ++draws;
  }
};

// A right cell of the privilege tables that remembers its binds.
class CountingRightCell : public ZRPorRightContentCell {
 public:
  using ZRPorRightContentCell::bindViewWithPropsModel;
  using ZRPorRightContentCell::ZRPorRightContentCell;
  int draws = 0;
  // "props:<title>:<index>" or "tc:<title>:<index>".
  std::vector<std::string> binds;
  bool userInfoAtBind = false;

  void bindViewWithPropsModel(const ZRJHPropsModel& record, long index) override {
    userInfoAtBind = userInfo() != nullptr;
    binds.push_back("props:" + record.title + ":" + std::to_string(index));
  }
  void bindViewWithPropsModel(const ZRTotalChargeModel& record, long index) override {
    userInfoAtBind = userInfo() != nullptr;
    binds.push_back("tc:" + record.title + ":" + std::to_string(index));
  }

 protected:
  void drawIt() override { ++draws; }
};

inline std::shared_ptr<const ZRJSuperRoleModel> testRole() {
  auto role = std::make_shared<ZRJSuperRoleModel>();
  role->role_id = "r-1";
  role->super_user_id = "u-1";
  return role;
}

}  // namespace gamesdk::content_test

#endif  // TESTS_GAMESDK_WINDOWS_CONTENT_CONTENTTESTCELLS_H_
