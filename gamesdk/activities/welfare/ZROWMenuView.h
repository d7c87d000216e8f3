#ifndef GAMESDK_ACTIVITIES_WELFARE_ZROWMENUVIEW_H_
#define GAMESDK_ACTIVITIES_WELFARE_ZROWMENUVIEW_H_
// One column heading of the online-time welfare table: a white line at its
// left edge and the heading text, sized by the status-bar orientation at
// every layout pass.
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZROWMenuView : public platform::View {
 public:
  explicit ZROWMenuView(const platform::Rect& frame);
  ~ZROWMenuView() override;

  const std::shared_ptr<platform::View>& marginBg() const { return marginBg_; }
  const std::shared_ptr<platform::Label>& menuLabel() const { return menuLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::View> marginBg_;
  std::shared_ptr<platform::Label> menuLabel_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_ZROWMENUVIEW_H_
