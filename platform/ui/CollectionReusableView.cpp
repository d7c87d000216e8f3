/*
 * Builds the base reusable view, an unplaced one getting a zero frame; the identifier starts
 * empty.
 */
#include "platform/ui/CollectionReusableView.h"

namespace platform {

CollectionReusableView::CollectionReusableView() : CollectionReusableView(Rect{}) {}

CollectionReusableView::CollectionReusableView(const Rect& frame) : View(frame) {}

CollectionReusableView::~CollectionReusableView() = default;

}  // namespace platform
