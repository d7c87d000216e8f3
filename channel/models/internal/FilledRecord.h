#ifndef CHANNEL_MODELS_INTERNAL_FILLEDRECORD_H_
#define CHANNEL_MODELS_INTERNAL_FILLEDRECORD_H_
// A flat reply record from its field table, through the record mapper.
#include <memory>

#include "platform/values/RecordMapper.h"

namespace channel::reply_fields {

// A new record of type R with the fields of its table filled from `dic`.
template <typename R>
std::shared_ptr<R> filled(const platform::Json& dic) {
  auto record = std::make_shared<R>();
  platform::fillRecord(*record, dic);
  return record;
}

}  // namespace channel::reply_fields

#endif  // CHANNEL_MODELS_INTERNAL_FILLEDRECORD_H_
