#ifndef PLATFORM_UI_TABBARCONTROLLERDELEGATE_H_
#define PLATFORM_UI_TABBARCONTROLLERDELEGATE_H_
// Asked before a tab the user tapped is selected, and told after.
namespace platform {

class TabBarController;
class ViewController;

class TabBarControllerDelegate {
 public:
  virtual ~TabBarControllerDelegate() = default;
  virtual bool shouldSelectViewController(TabBarController& /*tabBarController*/,
                                          ViewController& /*viewController*/) {
    return true;
  }
  virtual void didSelectViewController(TabBarController& /*tabBarController*/,
                                       ViewController& /*viewController*/) {}
};

}  // namespace platform

#endif  // PLATFORM_UI_TABBARCONTROLLERDELEGATE_H_
