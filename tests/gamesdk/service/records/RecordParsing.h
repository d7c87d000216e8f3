#ifndef TESTS_GAMESDK_SERVICE_RECORDS_RECORDPARSING_H_
#define TESTS_GAMESDK_SERVICE_RECORDS_RECORDPARSING_H_

#include <nlohmann/json.hpp>

#include "platform/values/Json.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk::records_test {

// A record of type R read from a JSON text, as a reply would fill it.
template <typename R>
R parse(const char* text) {
  return platform::recordFrom<R>(platform::Json::parse(text));
}

}  // namespace gamesdk::records_test

#endif  // TESTS_GAMESDK_SERVICE_RECORDS_RECORDPARSING_H_
