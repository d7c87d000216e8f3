/*
 * Gives both mall orientations one shared implementation: a client created on demand and an empty
 * bind for subclasses to override.
 */
#include "gamesdk/windows/content/MallContentCell.h"

#include "gamesdk/service/api/ZREventHandleViewModel.h"

namespace gamesdk {

template <platform::DesignOrientation Orientation>
MallContentCell<Orientation>::~MallContentCell() = default;

template <platform::DesignOrientation Orientation>
const std::shared_ptr<ZREventHandleViewModel>& MallContentCell<Orientation>::handleModel() {
  if (!handleModel_) handleModel_ = std::make_shared<ZREventHandleViewModel>();
  return handleModel_;
}

template <platform::DesignOrientation Orientation>
void MallContentCell<Orientation>::binDataWithEvent(const std::string&, const ZRMenuData&) {}

// The header declares these two as extern templates, so their code is generated here; another
// orientation would need a matching pair.
template class MallContentCell<platform::DesignOrientation::Landscape>;
template class MallContentCell<platform::DesignOrientation::Portrait>;

}  // namespace gamesdk
