/*
 * Registers the user centre's whole set of pages, table rows and separate views in the shared
 * registry in one pass. registerUserCentreScenes is the entry: it tests for the Mine page's scene
 * and, if that is absent, runs the helpers for screens, rows and views. The small templates turn a
 * type into a registry entry, taking the names from constants of the type. Builders passed to the
 * registry do not run here but when a nib is loaded, so what they need must be captured by value.
 */
#include "channel/usercentre/UserCentreScenes.h"

#include <memory>

#include "channel/ui/VLSuWebVC.h"
#include "channel/usercentre/VLSuUserVC.h"
#include "channel/usercentre/account/VLSuBangView.h"
#include "channel/usercentre/account/VLSuJieView.h"
#include "channel/usercentre/account/VLSuPhoneForms.h"
#include "channel/usercentre/account/VLSuSuNameCell.h"
#include "channel/usercentre/account/VLSuSubNameVC.h"
#include "channel/usercentre/bookings/VLSuOrderCell.h"
#include "channel/usercentre/bookings/VLSuOrderVC.h"
#include "channel/usercentre/bookings/VLUserMsgCell.h"
#include "channel/usercentre/bookings/VLUserMsgVC.h"
#include "channel/usercentre/posts/VLActivityCell.h"
#include "channel/usercentre/posts/VLPingCell.h"
#include "channel/usercentre/posts/VLPingTwoCell.h"
#include "channel/usercentre/posts/VLPingTwoHead.h"
#include "channel/usercentre/posts/VLStrategyCell.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/shared/UserCentreStoryboard.h"
#include "channel/usercentre/wallet/VLSuBillCell.h"
#include "channel/usercentre/wallet/VLSuBillVC.h"
#include "channel/usercentre/wallet/VLSuCouponCell.h"
#include "channel/usercentre/wallet/VLSuCouponSubView.h"
#include "channel/usercentre/wallet/VLSuCouponSubViewCol.h"
#include "channel/usercentre/wallet/VLSuCouponVC.h"
#include "channel/usercentre/wallet/VLSuMyCouponCell.h"
#include "channel/usercentre/wallet/VLSuPtbVC.h"
#include "channel/usercentre/welfare/VLGiftCell.h"
#include "channel/usercentre/welfare/VLGiftVC.h"
#include "channel/usercentre/welfare/VLServerCell.h"
#include "channel/usercentre/welfare/VLServerVC.h"
#include "channel/usercentre/welfare/VLWelfareVC.h"
#include "channel/usercentre/welfare/VLWelfareVipCell.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"

namespace channel {
namespace {

template <class Screen>
void registerScreen(platform::SceneRegistry& registry) {
  // Works for a type that has a kScene constant. There is no test for an existing entry here; the
  // entry function's early return stands in for it.
  registry.registerScene<Screen>(kUserCentreStoryboard, Screen::kScene);
}

// A view woken from its nib: made by `make`, then `wake` builds it.
template <class V, class Make, class Wake>
void registerViewNib(platform::SceneRegistry& registry, const char* name, Make make, Wake wake) {
  // Both functions are copied into the builder, because it runs after registerViewNibs has
  // returned and its local lambdas are gone; captured by reference, they would dangle.
  registry.registerNib(name, [make, wake](platform::Scene& scene) {
    std::shared_ptr<V> view = make();
    // Woken before it joins the scene, so whoever loads the nib gets a view that is already built.
    wake(*view);
    scene.addTopLevelObject(view);
  });
}

// The Mine page and the screens it pushes, in the order they first showed.
void registerScreens(platform::SceneRegistry& registry) {
  // This scene is the mark that registerUserCentreScenes looks for. Leaving it out would make a
  // second call register the whole set again.
  registerScreen<VLSuUserVC>(registry);
  registerScreen<VLSuSubNameVC>(registry);
  registerScreen<VLSuBillVC>(registry);
  registerScreen<VLSuOrderVC>(registry);
  registerScreen<VLUserMsgVC>(registry);
  registerScreen<VLSuCouponVC>(registry);
  registerScreen<VLSuPtbVC>(registry);
  registerScreen<VLWelfareVC>(registry);
  registerScreen<VLGiftVC>(registry);
  registerScreen<VLServerVC>(registry);
}

void registerRowNibs(platform::SceneRegistry& registry) {
  // A new row type needs its line here, as the nib names come from this list and not from the
  // screens that show the rows.
  registerCellNib<VLSuSuNameCell>(registry);
  registerCellNib<VLSuBillCell>(registry);
  registerCellNib<VLSuOrderCell>(registry);
  registerCellNib<VLUserMsgCell>(registry);
  registerCellNib<VLSuCouponCell>(registry);
  registerCellNib<VLSuMyCouponCell>(registry);
  registerCellNib<VLWelfareVipCell>(registry);
  registerCellNib<VLGiftCell>(registry);
  registerCellNib<VLServerCell>(registry);
  registerCellNib<VLActivityCell>(registry);
  registerCellNib<VLStrategyCell>(registry);
  registerCellNib<VLPingCell>(registry);
  registerCellNib<VLPingTwoCell>(registry);
}

void registerViewNibs(platform::SceneRegistry& registry) {
  using platform::Rect;
  // A generic lambda, so both form types can share it although each call is resolved for the
  // concrete type. The phone forms are finished by build(), whereas the views further down are
  // finished by awakeFromNib().
  const auto phoneForm = [](auto& form) { form.build(); };
  registerViewNib<VLSuBangView>(
      registry, VLSuBangView::kNib,
      [] { return std::make_shared<VLSuBangView>(Rect(0, 0, kPhoneFormWidth, kPhoneFormHeight)); },
      phoneForm);
  registerViewNib<VLSuJieView>(
      registry, VLSuJieView::kNib,
      [] { return std::make_shared<VLSuJieView>(Rect(0, 0, kPhoneFormWidth, kPhoneFormHeight)); },
      phoneForm);
  const auto awake = [](auto& view) { view.awakeFromNib(); };
  registerViewNib<VLSuCouponSubViewCol>(
      registry, VLSuCouponSubViewCol::kReuseIdentifier,
      [] { return std::make_shared<VLSuCouponSubViewCol>(); }, awake);
  registerViewNib<VLSuCouponSubView>(
      registry, VLSuCouponSubView::kNib, [] { return std::make_shared<VLSuCouponSubView>(); },
      awake);
  registerViewNib<VLPingTwoHead>(
      registry, VLPingTwoHead::kNibName,
      [] { return std::make_shared<VLPingTwoHead>(Rect(0, 0, 375, 200)); }, awake);
}

}  // namespace

// Can be called repeatedly, since a second call in the same context stops at the first test. That
// test covers the whole set, so code that registered the Mine page's scene by itself beforehand
// would keep the rest from being registered.
void registerUserCentreScenes() {
  auto& registry = platform::SceneRegistry::shared();
  // Once per context: the Mine page's scene stands for the whole set.
  if (registry.scene(kUserCentreStoryboard, VLSuUserVC::kScene)) return;
  // The web page's scene may be there already, because VLSuWebVC::fromStoryboard registers it for
  // other callers; this function makes its own test for that.
  registerVLSuWebVCScene();
  registerScreens(registry);
  registerRowNibs(registry);
  registerViewNibs(registry);
}

}  // namespace channel
