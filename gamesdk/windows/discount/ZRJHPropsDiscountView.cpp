/*
 * Turns the gifts window into the discount window by filling a GiftsWindowVariant and passing it
 * to the base constructor, so the classes here add little behaviour of their own. Each make method
 * constructs a window and then builds it, and installDiscountWindows registers a factory that
 * picks the class to make. Both forms of showWithIndex end in the base's two-argument form with
 * sub-index 0.
 */
#include "gamesdk/windows/discount/ZRJHPropsDiscountView.h"

namespace gamesdk {
namespace {

bool isDiscountSubMenu(const std::string& menuId) {
  return menuId == "3" || menuId == "4" || menuId == "5";
}

}  // namespace

GiftsWindowVariant discountWindowVariant(platform::DesignOrientation orientation) {
  using enum platform::DesignOrientation;
  GiftsWindowVariant variant;
  variant.panelImage = orientation == Landscape ? "bg_superdiscount" : "bg_supergifts_dis";
  variant.luckyCardPanel = false;
  variant.handledEvents = {SubviewEventBuy, SubviewEventReload, SubviewEventPrivilegeBuy};
  // Portrait also handles the recharge event, so its list has four codes against three in
  // landscape.
  if (orientation == Portrait) variant.handledEvents.push_back(SubviewEventRecharge);
  variant.eventFallsBackToLastMenu = orientation == Landscape;
  variant.showKeepsSubIndex = false;
  variant.expandable = isDiscountSubMenu;
  variant.subMenuTakesSubIndex = false;
  // Menu "3" is expandable as well, but is not among the discount pop-over menus.
  variant.discountPopOverMenus = {"4", "5"};
  variant.foldedPopOverResetsSubIndex = false;
  variant.refreshFallsBackToIndex = orientation == Landscape;
  variant.becameActiveSkipsMenu22 = false;
  variant.popNextAfterCloseClick = true;
  variant.popNextAfterDissmiss = orientation == Portrait;
  variant.daySelectReloads = false;
  // As wide as the 101-unit menu rows, so none is cut at its right.
  variant.landscapeMenuFrame = {10, 80, 101, 295};
  variant.landscapeCloseFrame = {587, 38, 60, 60};
  variant.portraitPanelFrame = {5, 75, 365, 520};
  return variant;
}

// ---- Landscape ---------------------------------------------------------------

ZRJHPropsDiscountView::ZRJHPropsDiscountView()
    : ZRJHPropsGiftsView(ActivityWindowClass::ZRJHPropsDiscountView,
                         discountWindowVariant(platform::DesignOrientation::Landscape)) {}
ZRJHPropsDiscountView::~ZRJHPropsDiscountView() = default;

// Building is a separate step because the object cannot give out a shared or weak pointer to
// itself while its constructor runs. An instance constructed without this method has not been
// built.
std::shared_ptr<ZRJHPropsDiscountView> ZRJHPropsDiscountView::make() {
  auto window = std::make_shared<ZRJHPropsDiscountView>();
  window->build();
  return window;
}

void ZRJHPropsDiscountView::showWithIndex(std::int64_t index) {
  ZRJHPropsGiftsView::showWithIndex(index, 0);
}

// Drops the sub-index, so a call with (4, 2) shows menu 4 at sub-index 0. The base class is named
// because an unqualified call would come back to this override without end.
void ZRJHPropsDiscountView::showWithIndex(std::int64_t index, std::int64_t) {
  ZRJHPropsGiftsView::showWithIndex(index, 0);
}

// ---- Portrait ----------------------------------------------------------------

ZRPorPropsDiscountView::ZRPorPropsDiscountView()
    : ZRJHPorPropsGiftsView(ActivityWindowClass::ZRPorPropsDiscountView,
                            discountWindowVariant(platform::DesignOrientation::Portrait)) {}
ZRPorPropsDiscountView::~ZRPorPropsDiscountView() = default;

std::shared_ptr<ZRPorPropsDiscountView> ZRPorPropsDiscountView::make() {
  auto window = std::make_shared<ZRPorPropsDiscountView>();
  window->build();
  return window;
}

void ZRPorPropsDiscountView::showWithIndex(std::int64_t index) {
  ZRJHPorPropsGiftsView::showWithIndex(index, 0);
}

void ZRPorPropsDiscountView::showWithIndex(std::int64_t index, std::int64_t) {
  ZRJHPorPropsGiftsView::showWithIndex(index, 0);
}

// ---- Installation ------------------------------------------------------------

void installDiscountWindows() {
  installActivityWindows(
      {.discount = [](ActivityWindowClass windowClass) -> std::shared_ptr<ActivityWindow> {
        switch (windowClass) {
          case ActivityWindowClass::ZRJHPropsDiscountView: return ZRJHPropsDiscountView::make();
          case ActivityWindowClass::ZRPorPropsDiscountView: return ZRPorPropsDiscountView::make();
          // A window class outside the discount pair yields null here.
          default: return nullptr;
        }
      }});
}

}  // namespace gamesdk
