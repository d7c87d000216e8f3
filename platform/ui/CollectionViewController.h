#ifndef PLATFORM_UI_COLLECTIONVIEWCONTROLLER_H_
#define PLATFORM_UI_COLLECTIONVIEWCONTROLLER_H_
// A view controller whose view is a collection view and which is that
// collection view's data source and delegate.
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <memory>

namespace platform {

class CollectionViewController : public ViewController,
                                 public CollectionViewDataSource,
                                 public CollectionViewDelegate {
 public:
  explicit CollectionViewController(std::shared_ptr<CollectionViewFlowLayout> layout);
  ~CollectionViewController() override;

  // The view (loaded on first use).
  std::shared_ptr<CollectionView> collectionView();
  const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }
  // Whether the selection is cleared each time the view is about to
  // appear (on by default).
  bool clearsSelectionOnViewWillAppear() const { return clearsSelectionOnViewWillAppear_; }
  void setClearsSelectionOnViewWillAppear(bool on) { clearsSelectionOnViewWillAppear_ = on; }

  // A collection view as large as the screen with the layout, and this
  // controller as data source and delegate. Create the controller with
  // std::make_shared.
  void loadView() override;
  void viewWillAppear(bool animated) override;

 private:
  std::shared_ptr<CollectionViewFlowLayout> layout_;
  bool clearsSelectionOnViewWillAppear_ = true;
};

}  // namespace platform

#endif  // PLATFORM_UI_COLLECTIONVIEWCONTROLLER_H_
