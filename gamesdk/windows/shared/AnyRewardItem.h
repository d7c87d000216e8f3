#ifndef GAMESDK_WINDOWS_SHARED_ANYREWARDITEM_H_
#define GAMESDK_WINDOWS_SHARED_ANYREWARDITEM_H_
// One reward item of any of the activities' item classes (Items, TCItems,
// Fixed_Gift, Optional_Gift, WTItems, ZRJHTLFitems, ZRJHQGitems...), seen
// through the fields they all share. The prop buttons and the floating tip
// bind one and hand it back unchanged through `model()`, so that a host gets
// its own record again:
//
//   button->setModel(AnyRewardItem(fixedGift));            // a copy
//   button->setModel(AnyRewardItem(sharedFixedGift));      // shares the host's record
//   if (const Fixed_Gift* gift = button->model().as<Fixed_Gift>()) ...
//
// An empty AnyRewardItem stands for no item (an empty slot): every text
// reads empty, every number 0.
#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "gamesdk/service/records/ActivityRecordHead.h"
#include "gamesdk/service/records/SlotRewardItem.h"

namespace gamesdk {

template <class T>
concept RewardItemRecord = std::derived_from<T, RewardItem>;

class AnyRewardItem {
 public:
  AnyRewardItem() = default;

  // Keeps a copy of the record.
  template <RewardItemRecord Item>
  AnyRewardItem(const Item& item)  // NOLINT(google-explicit-constructor): any item passes
      : AnyRewardItem(std::make_shared<Item>(item)) {}

  // Shares the host's record: a change of it (its `state`, say) shows at
  // the next read. A null pointer is no item.
  template <RewardItemRecord Item>
  AnyRewardItem(std::shared_ptr<Item> item)  // NOLINT(google-explicit-constructor)
  {
    if (!item) return;
    fields_ = item;
    if constexpr (std::derived_from<Item, SlotRewardItem>)
      slot_ = std::shared_ptr<const SlotRewardItem>(item, item.get());
    record_ = std::shared_ptr<const Item>(std::move(item));
  }

  bool empty() const { return fields_ == nullptr; }
  explicit operator bool() const { return !empty(); }

  // The shared fields; empty texts and 0 for no item.
  const std::string& name() const { return fields_ ? fields_->name : emptyText(); }
  const std::string& desc() const { return fields_ ? fields_->desc : emptyText(); }
  const std::string& icon() const { return fields_ ? fields_->icon : emptyText(); }
  const std::string& mid() const { return fields_ ? fields_->mid : emptyText(); }
  std::int64_t amount() const { return fields_ ? fields_->amount : 0; }
  std::int64_t type() const { return fields_ ? fields_->type : 0; }
  std::int64_t bind() const { return fields_ ? fields_->bind : 0; }
  // The slot state of the classes that keep one (TCItems, Fixed_Gift,
  // Optional_Gift); 0 for the others and for no item.
  std::int64_t state() const { return slot_ ? slot_->state : 0; }

  // The bound record as its own class; null for no item or another class.
  template <RewardItemRecord Item>
  const Item* as() const {
    const auto* held = std::any_cast<std::shared_ptr<const Item>>(&record_);
    return held ? held->get() : nullptr;
  }
  // The shared fields as the common record; null for no item.
  const RewardItem* fields() const { return fields_.get(); }

  // Two views of the same record object.
  bool sameRecord(const AnyRewardItem& other) const { return fields_ == other.fields_; }

 private:
  static const std::string& emptyText() {
    static const std::string kEmpty;
    return kEmpty;
  }

  std::shared_ptr<const RewardItem> fields_;
  std::shared_ptr<const SlotRewardItem> slot_;
  std::any record_;
};

}  // namespace gamesdk

#endif  // GAMESDK_WINDOWS_SHARED_ANYREWARDITEM_H_
