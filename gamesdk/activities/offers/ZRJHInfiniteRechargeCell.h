#ifndef GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITERECHARGECELL_H_
#define GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITERECHARGECELL_H_
// The infinite-recharge page of menu "20": the landscape cell and its
// portrait twin. The tap game lives in InfiniteRechargePage; the cells add
// the header (landscape: the rule line on top, no title lines; portrait:
// title and a white rule line). No daily floating gift.
#include <memory>
#include <string>

#include "gamesdk/activities/offers/InfiniteRechargePage.h"
#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {

template <class Base>
class InfiniteRechargeBody : public Base {
 public:
  using Base::Base;
  ~InfiniteRechargeBody() override;

  void binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                        long subViewIndex) override;
  activities::InfiniteRechargePage& page() { return *page_; }

 protected:
  void drawIt() override;

 private:
  std::shared_ptr<activities::InfiniteRechargePage> page_;
};

class ZRJHInfiniteRechargeCell : public InfiniteRechargeBody<ZRRightViewCell> {
 public:
  using InfiniteRechargeBody::InfiniteRechargeBody;
};

class ZRJHPorInfiniteRechargeCell : public InfiniteRechargeBody<ZRPorContentGiftCell> {
 public:
  using InfiniteRechargeBody::InfiniteRechargeBody;
};

extern template class InfiniteRechargeBody<ZRRightViewCell>;
extern template class InfiniteRechargeBody<ZRPorContentGiftCell>;

// Installs both cells for menu "20" in the content-cell registry. Main
// queue, at start-up.
void installInfiniteRechargeCells();

}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_OFFERS_ZRJHINFINITERECHARGECELL_H_
