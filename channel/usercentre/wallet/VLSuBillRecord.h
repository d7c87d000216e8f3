/*
 * Holds an entry's three texts and lists them as fields, from which platform::recordFrom fills a
 * record out of a JSON row.
 */
#ifndef CHANNEL_USERCENTRE_WALLET_VLSUBILLRECORD_H_
#define CHANNEL_USERCENTRE_WALLET_VLSUBILLRECORD_H_
// One ledger entry of a ledger reply.
#include <string>

#include "platform/values/RecordFields.h"

namespace channel {

struct VLSuBillRecord {
  // VLSuBillCell puts the + or - in front of money.
  std::string time, remark, money;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(VLSuBillRecord, time),
                                  PLATFORM_FIELD(VLSuBillRecord, remark),
                                  PLATFORM_FIELD(VLSuBillRecord, money));
  }
};

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_WALLET_VLSUBILLRECORD_H_
