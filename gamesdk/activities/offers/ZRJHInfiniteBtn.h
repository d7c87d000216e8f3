#ifndef GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITEBTN_H_
#define GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITEBTN_H_
// The money-tier button of the infinite-recharge page: its picture is the
// background, its amount the white `name` label along the bottom. Sizes
// follow the status bar's orientation when it is made.
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Forward.h"

namespace gamesdk {

class ZRJHInfiniteBtn : public platform::Button {
 public:
  static std::shared_ptr<ZRJHInfiniteBtn> create(const platform::Rect& frame);
  explicit ZRJHInfiniteBtn(const platform::Rect& frame);
  ~ZRJHInfiniteBtn() override;

  const std::shared_ptr<platform::Label>& name() const { return name_; }

 private:
  void drawIt();

  std::shared_ptr<platform::Label> name_;
};

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITEBTN_H_
