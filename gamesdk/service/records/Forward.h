#ifndef GAMESDK_SERVICE_RECORDS_FORWARD_H_
#define GAMESDK_SERVICE_RECORDS_FORWARD_H_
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

#endif  // GAMESDK_SERVICE_RECORDS_FORWARD_H_
