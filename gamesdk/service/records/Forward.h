#pragma once
// Forward declarations of the operations records, for headers that only
// name them (references, callback signatures). Add a record here when a
// header needs it rather than declaring it again in place.

namespace gamesdk {

struct Items;
struct QuestionGift;
struct RPList;
struct ZRJHGameRecommendListModel;
struct ZRJHQuestionAireModel;
struct ZRJHShopGiftModel;
struct ZRJHVoucherListModel;
struct ZRRedlistItem;

}  // namespace gamesdk
