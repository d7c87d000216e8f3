/*
 * Implements GameCore as a forwarder without state of its own: each operation fetches the one
 * JHLCoreEntity and passes its argument on unread.
 */
#include "app/GameCore.h"

#include "gamesdk/core/JHLCoreEntity.h"

namespace app {
namespace {

class SharedGameCore final : public GameCore {
 public:
  // The listener is held weakly on its way through, so registering it here does not keep it alive;
  // its owner must.
  void zrjh_setStartLoginListener(std::weak_ptr<gamesdk::JHLCoreEntityDelegate> listener) override {
    core()->zrjh_setStartLoginListener(std::move(listener));
  }
  void zrjh_lightLoginStart() override { core()->zrjh_lightLoginStart(); }
  void zrjh_logout() override { core()->zrjh_logout(); }
  void zrjh_openGmShop() override { core()->zrjh_openGmShop(); }
  void zrjh_openResourceStore() override { core()->zrjh_openResourceStore(); }
  void zrjh_openSuperDiscount() override { core()->zrjh_openSuperDiscount(); }
  void zrjh_superRoleUpdate(const std::string& roleJson) override {
    core()->zrjh_superRoleUpdate(roleJson);
  }
  void zrjh_superOrder(const std::string& orderJson) override {
    core()->zrjh_superOrder(orderJson);
  }

 private:
  static std::shared_ptr<gamesdk::JHLCoreEntity> core() {
    return gamesdk::JHLCoreEntity::sharedInstance();
  }
};

}  // namespace

// Each call makes a new object, so two results differ as pointers though both reach the same core.
std::shared_ptr<GameCore> GameCore::shared() {
  return std::make_shared<SharedGameCore>();
}

}  // namespace app
