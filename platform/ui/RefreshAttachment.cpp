/*
 * Keeps up to one header and one footer on a list and relays the list's layout and scroll events
 * to them, header first. Replacement goes through install(), where leaving and entering the list
 * run the components' superview hooks, which adjust its insets.
 */
#include "platform/ui/RefreshAttachment.h"

#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

#include <array>

namespace platform {

namespace {

template <class Component>
void install(View& list, std::shared_ptr<Component>& slot, std::shared_ptr<Component> component) {
  // Setting the installed component again must not detach it: that would cut short a header's
  // refresh.
  if (component == slot) return;
  // The old one leaves while the slot still keeps it alive, and before the new one touches the
  // insets.
  if (slot) slot->removeFromSuperview();
  slot = std::move(component);
  if (slot) list.addSubview(slot);
  list.setNeedsLayout();
}

}  // namespace

RefreshAttachment::~RefreshAttachment() = default;

void RefreshAttachment::setHeader(std::shared_ptr<RefreshHeader> header) {
  install(list_, header_, std::move(header));
}

void RefreshAttachment::setFooter(std::shared_ptr<RefreshFooter> footer) {
  install(list_, footer_, std::move(footer));
}

void RefreshAttachment::listDidLayout() {
  // Copies: a component may replace the installed ones.
  const std::array<std::shared_ptr<RefreshComponent>, 2> components{header_, footer_};
  for (const auto& component : components) {
    if (!component) continue;
    component->scrollViewDidLayout();
    list_.bringSubviewToFront(component);
  }
}

void RefreshAttachment::listDidScroll() {
  const std::array<std::shared_ptr<RefreshComponent>, 2> components{header_, footer_};
  for (const auto& component : components) {
    if (component) component->scrollViewDidScroll();
  }
}

}  // namespace platform
