#ifndef GAMESDK_ACTIVITIES_SERVICE_ZRKEFUCENTERCELL_H_
#define GAMESDK_ACTIVITIES_SERVICE_ZRKEFUCENTERCELL_H_
// The customer-service page of menu "22" in the gifts window: landscape
// (ZRKefuCenterCell) and portrait (ZRPorKefuCenterCell) twins of one
// behaviour, KefuCenterPage, which differ only in frames and in the
// portrait log line of every bridge message.
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/activities/service/KefuCenterPage.h"
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"

namespace gamesdk {

template <class Base>
class KefuCenterBody : public Base {
 public:
  using Base::Base;
  ~KefuCenterBody() override;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  void dayGiftImageClick() override;
  const std::shared_ptr<activities::KefuCenterPage>& page() const { return page_; }

 protected:
  void drawIt() override;

 private:
  std::shared_ptr<activities::KefuCenterPage> page_;
};

class ZRKefuCenterCell : public KefuCenterBody<ZRRightViewCell> {
 public:
  using KefuCenterBody::KefuCenterBody;
};

class ZRPorKefuCenterCell : public KefuCenterBody<ZRPorContentGiftCell> {
 public:
  using KefuCenterBody::KefuCenterBody;
};

extern template class KefuCenterBody<ZRRightViewCell>;
extern template class KefuCenterBody<ZRPorContentGiftCell>;

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_SERVICE_ZRKEFUCENTERCELL_H_
