/*
 * Keeps a process-wide table from a controller's address to its attachments. attachmentsOf creates
 * a missing entry, while findAttachments only looks. An address can be reused after a controller
 * dies, so lookup() checks each entry's weak owner before handing it out. The table has no lock.
 */
#include "platform/ui/ControllerAttachments.h"

#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/ViewController.h"

#include <unordered_map>

namespace platform {

namespace {

struct Entry {
  // Empty while the controller was not (yet) shared-owned, for example
  // when it set its items in its constructor.
  std::weak_ptr<const ViewController> owner;
  // Tells "never had an owner" from "the owner is gone"; the weak pointer locks to null in both
  // cases.
  bool shared = false;
  ControllerAttachments attachments;
};

struct Table {
  std::unordered_map<const ViewController*, Entry> entries;
  size_t sweepAt = 64;
};

Table& table() {
  static Table* instance = new Table;  // outlives static destruction order issues
  return *instance;
}

bool isStale(const Entry& entry, const ViewController& controller) {
  if (!entry.shared) return false;
  const auto owner = entry.owner.lock();
  return !owner || owner.get() != &controller;
}

// Drops entries of dead controllers and sets the next limit to twice the survivors, at least 64:
// 100 left gives 200, 10 left gives 64.
void sweep(Table& t) {
  std::erase_if(t.entries,
                [](const auto& item) { return item.second.shared && item.second.owner.expired(); });
  t.sweepAt = std::max<size_t>(64, t.entries.size() * 2);
}

Entry* lookup(const ViewController& controller) {
  auto& t = table();
  const auto it = t.entries.find(&controller);
  if (it == t.entries.end()) return nullptr;
  Entry& entry = it->second;
  if (isStale(entry, controller)) {
    // Erased so that a new controller at the same address does not inherit the old one's items.
    t.entries.erase(it);
    return nullptr;
  }
  if (!entry.shared) {
    // The controller became shared-owned since the entry was made.
    if (auto owner = controller.weak_from_this().lock()) {
      entry.owner = owner;
      entry.shared = true;
    }
  }
  return &entry;
}

}  // namespace

// The pointer leads into the map's node: later insertions do not move it, but erasing the entry
// ends it.
ControllerAttachments* findAttachments(const ViewController& controller) {
  Entry* entry = lookup(controller);
  return entry ? &entry->attachments : nullptr;
}

ControllerAttachments& attachmentsOf(const ViewController& controller) {
  if (Entry* entry = lookup(controller)) return entry->attachments;
  auto& t = table();
  if (t.entries.size() >= t.sweepAt) sweep(t);
  Entry entry;
  if (auto owner = controller.weak_from_this().lock()) {
    entry.owner = owner;
    entry.shared = true;
  }
  return t.entries.emplace(&controller, std::move(entry)).first->second.attachments;
}

}  // namespace platform
