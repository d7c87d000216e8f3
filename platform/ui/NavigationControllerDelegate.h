#ifndef PLATFORM_UI_NAVIGATIONCONTROLLERDELEGATE_H_
#define PLATFORM_UI_NAVIGATIONCONTROLLERDELEGATE_H_
// Told when a navigation controller shows a new top controller: before the
// transition starts and after it ended.
namespace platform {

class NavigationController;
class ViewController;

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void willShowViewController(NavigationController& /*navigationController*/,
                                      ViewController& /*viewController*/, bool /*animated*/) {}
  virtual void didShowViewController(NavigationController& /*navigationController*/,
                                     ViewController& /*viewController*/, bool /*animated*/) {}
};

}  // namespace platform

#endif  // PLATFORM_UI_NAVIGATIONCONTROLLERDELEGATE_H_
