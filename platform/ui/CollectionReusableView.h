#ifndef PLATFORM_UI_COLLECTIONREUSABLEVIEW_H_
#define PLATFORM_UI_COLLECTIONREUSABLEVIEW_H_
// A view a collection view places from its layout and hands out again under
// a reuse identifier: the base of cells and of supplementary views (section
// headers and footers).
#include "platform/ui/View.h"

#include <string>

namespace platform {

struct CollectionViewLayoutAttributes;

class CollectionReusableView : public View {
 public:
  CollectionReusableView();
  explicit CollectionReusableView(const Rect& frame);
  ~CollectionReusableView() override;

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }

  // Called before the collection view hands the view out again.
  virtual void prepareForReuse() {}
  // Called with the attributes the view is placed with (after its frame is set).
  virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes&) {}

 private:
  friend class CollectionView;
  std::string reuseIdentifier_;
};

}  // namespace platform

#endif  // PLATFORM_UI_COLLECTIONREUSABLEVIEW_H_
