/*
 * Builds a collection view as the controller's view, with the controller as its data source and
 * delegate. The layout given to the constructor, or a default one when it is null, is shared with
 * that view on loading.
 */
#include "platform/ui/CollectionViewController.h"

#include "platform/ui/Screen.h"

namespace platform {

CollectionViewController::CollectionViewController(std::shared_ptr<CollectionViewFlowLayout> layout)
    : layout_(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {}

CollectionViewController::~CollectionViewController() = default;

std::shared_ptr<CollectionView> CollectionViewController::collectionView() {
  return std::dynamic_pointer_cast<CollectionView>(view());
}

void CollectionViewController::loadView() {
  auto view = std::make_shared<CollectionView>(Screen::main().bounds(), layout_);
  view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
  // weak_from_this() yields nothing unless a shared_ptr owns the controller, and the view then
  // gets neither data source nor delegate.
  if (auto self = std::dynamic_pointer_cast<CollectionViewController>(weak_from_this().lock())) {
    view->setDataSource(std::weak_ptr<CollectionViewDataSource>(self));
    view->setDelegate(std::weak_ptr<CollectionViewDelegate>(self));
  }
  setView(view);
}

void CollectionViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (!clearsSelectionOnViewWillAppear_) return;
  // A view of another type fails the cast and is left alone.
  if (auto view = std::dynamic_pointer_cast<CollectionView>(viewIfLoaded()))
    view->selectItemAtIndexPath(std::nullopt, animated, CollectionViewScrollPosition::None);
}

}  // namespace platform
