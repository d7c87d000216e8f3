/*
 * Ties one registration to the life of a move-only handle, where id 0 means it holds nothing.
 */
#include "platform/foundation/ObserverHandle.h"

#include <utility>

namespace platform {

ObserverHandle::ObserverHandle(std::weak_ptr<Registry> registry, std::uint64_t id)
    : registry_(std::move(registry)), id_(id) {}

ObserverHandle::ObserverHandle(ObserverHandle&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

ObserverHandle& ObserverHandle::operator=(ObserverHandle&& other) noexcept {
  if (this != &other) {
    // The observer held so far goes first, since its id is about to be overwritten.
    reset();
    registry_ = std::move(other.registry_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

ObserverHandle::~ObserverHandle() {
  reset();
}

void ObserverHandle::reset() {
  if (id_ == 0) return;
  // The registry may already be gone, and its entries with it.
  if (auto registry = registry_.lock()) registry->removeObserver(id_);
  registry_.reset();
  id_ = 0;
}

}  // namespace platform
