/*
 * Turns the server's red list into a per-menu lookup, builds a menu row's views and sets the row's
 * dot from that lookup. A row must run setUpMenuRow before showRedDot, which uses the dot view
 * made there and the row's own listArray. The view model is made on first use and then kept for
 * later requests.
 */
#include "gamesdk/windows/menus/MenuList.h"

#include <cstddef>
#include <memory>

#include "platform/dispatch/Queue.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {

bool redDotHidden(bool hidden, const std::string& menuId, const std::vector<ZRRedlistItem>& list) {
  // No early exit: entries (14, 1) then (14, 0) first show the dot, then hide it again.
  for (const auto& entry : list)
    if (entry.menu_id == menuId) hidden = entry.red_status == 0;
  return hidden;
}

RedDots::RedDots(const std::vector<ZRRedlistItem>& list) {
  using StatusByMenu = std::unordered_map<std::string, std::int64_t>;
  // From this many entries the index is freed off the main queue.
  constexpr std::size_t kFreedInTheBackground = 1024;
  auto status = std::make_unique<StatusByMenu>();
  // Assignment overwrites, so a later duplicate replaces the earlier status and the lookup agrees
  // with redDotHidden.
  for (const auto& entry : list) (*status)[entry.menu_id] = entry.red_status;
  // Counts distinct menus, not entries: 2000 entries for 10 menus give size 10 and an ordinary
  // delete.
  if (status->size() < kFreedInTheBackground) {
    statusByMenu_ = std::move(status);
    return;
  }
  // The deleter runs wherever the last copy is dropped, so it only queues the delete there.
  statusByMenu_ =
      std::shared_ptr<const StatusByMenu>(status.release(), [](const StatusByMenu* map) {
        platform::globalQueue(platform::QueuePriority::Background)->async([map] { delete map; });
      });
}

bool RedDots::hidden(bool hidden, const std::string& menuId) const {
  // A default-made RedDots has no index, and the caller's value stands.
  if (!statusByMenu_) return hidden;
  const auto found = statusByMenu_->find(menuId);
  return found == statusByMenu_->end() ? hidden : found->second == 0;
}

void MenuRowParts::setUpMenuRow(platform::View& cell, platform::View& content, const Frames& frames,
                                const platform::Font& font) {
  cell.setBackgroundColor(platform::Color::clear());
  content.setBackgroundColor(platform::Color::clear());
  bgImage_ = std::make_shared<platform::ImageView>(frames.background);
  menuLabel_ = std::make_shared<platform::Label>(frames.title);
  menuLabel_->setFont(font);
  menuLabel_->setTextAlignment(platform::TextAlignment::Center);
  hintImage_ = std::make_shared<platform::ImageView>(frames.dot);
  hintImage_->setImageNamed("ZRDAXSDK.bundle/gifts/menu_hint");
  hintImage_->setHidden(true);
  // Later subviews draw on top, so the dot stays above the title and background.
  content.addSubview(bgImage_);
  content.addSubview(menuLabel_);
  content.addSubview(hintImage_);
}

void MenuRowParts::showRedDot(const std::string& menuId, bool hidden) {
  hintImage_->setHidden(listArray.hidden(hidden, menuId));
}

const std::shared_ptr<ZRJHPropsGiftsViewModel>& GiftsMenuState::viewModel() {
  if (!viewModel_) viewModel_ = std::make_shared<ZRJHPropsGiftsViewModel>();
  return viewModel_;
}

std::shared_ptr<platform::CollectionViewFlowLayout> menuStripLayout(
    const platform::Size& itemSize) {
  auto layout = std::make_shared<platform::CollectionViewFlowLayout>();
  layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
  layout->setItemSize(itemSize);
  layout->setMinimumLineSpacing(2);
  layout->setMinimumInteritemSpacing(0);
  layout->setSectionInset({0, 0, 0, 0});
  return layout;
}

}  // namespace gamesdk
