#ifndef PLATFORM_UI_COLLECTIONVIEWLAYOUTATTRIBUTES_H_
#define PLATFORM_UI_COLLECTIONVIEWLAYOUTATTRIBUTES_H_
// Where a collection view puts one cell or supplementary view.
#include "platform/ui/Geometry.h"
#include "platform/ui/IndexPath.h"

#include <string>

namespace platform {

// The kinds of the flow layout's supplementary views.
inline constexpr const char* kCollectionElementKindSectionHeader =
    "UICollectionElementKindSectionHeader";
inline constexpr const char* kCollectionElementKindSectionFooter =
    "UICollectionElementKindSectionFooter";

struct CollectionViewLayoutAttributes {
  IndexPath indexPath;
  Rect frame;
  // Empty for a cell; the kind for a supplementary view.
  std::string representedElementKind;

  bool isCell() const { return representedElementKind.empty(); }
  Point center() const { return frame.center(); }
  Size size() const { return frame.size; }

  friend bool operator==(const CollectionViewLayoutAttributes&,
                         const CollectionViewLayoutAttributes&) = default;
};

}  // namespace platform

#endif  // PLATFORM_UI_COLLECTIONVIEWLAYOUTATTRIBUTES_H_
