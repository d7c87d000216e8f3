/*
 * Prepares a clear, unselectable cell, builds its views a single time and passes its events on to
 * whichever block is currently set.
 */
#include "gamesdk/windows/content/ZRContentCell.h"

#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "platform/ui/Color.h"

namespace gamesdk {

ZRContentCell::ZRContentCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
  setSelectionStyle(platform::TableViewCellSelectionStyle::None);
  setBackgroundColor(platform::Color::clear());
  contentView()->setBackgroundColor(platform::Color::clear());
}

ZRContentCell::~ZRContentCell() = default;

void ZRContentCell::buildOnce() {
  if (built_) return;
  // Set before drawIt runs, so a buildOnce call made from inside drawIt returns at once instead of
  // drawing twice.
  built_ = true;
  drawIt();
}

void ZRContentCell::sendEvent(long type, const SubviewEventData& data) {
  if (!eventHandlerBlock_) return;
  // A copy: the block may replace itself while it runs.
  auto block = eventHandlerBlock_;
  block(type, data);
}

const std::shared_ptr<ZRJHPropsGiftsViewModel>& ZRContentCell::viewModel() {
  // Later calls return the same client, so its state lasts across re-binds.
  if (!viewModel_) viewModel_ = std::make_shared<ZRJHPropsGiftsViewModel>();
  return viewModel_;
}

}  // namespace gamesdk
