#ifndef APP_GAMECORE_H_
#define APP_GAMECORE_H_
// The aggregation core as the game screen calls it: the operations of
// gamesdk/core/JHLCoreEntity.h that the screen uses, and nothing else.
// shared() forwards to JHLCoreEntity::sharedInstance() at each call, so a
// core reset for a test is the one reached. Tests may wrap it to see the
// exact texts the screen hands over. Main queue only.
#include <memory>
#include <string>

namespace gamesdk {
class JHLCoreEntityDelegate;
}

namespace app {

class GameCore {
 public:
  virtual ~GameCore() = default;

  // The core running in this process.
  static std::shared_ptr<GameCore> shared();

  virtual void zrjh_setStartLoginListener(
      std::weak_ptr<gamesdk::JHLCoreEntityDelegate> listener) = 0;
  virtual void zrjh_lightLoginStart() = 0;
  virtual void zrjh_logout() = 0;
  virtual void zrjh_openGmShop() = 0;
  virtual void zrjh_openResourceStore() = 0;
  virtual void zrjh_openSuperDiscount() = 0;
  // The role JSON text.
  virtual void zrjh_superRoleUpdate(const std::string& roleJson) = 0;
  // The order JSON text.
  virtual void zrjh_superOrder(const std::string& orderJson) = 0;
};

}  // namespace app

#endif  // APP_GAMECORE_H_
