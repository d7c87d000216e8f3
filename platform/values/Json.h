#ifndef PLATFORM_VALUES_JSON_H_
#define PLATFORM_VALUES_JSON_H_
// The project's one JSON type. Key order is kept: signs, callbacks and logs
// show it, so every JSON value the product reads or writes is ordered. Its
// objects carry a hash index (IndexedObject.h), so reading a text with many
// members stays linear.
#include <nlohmann/json_fwd.hpp>

#include "platform/values/IndexedObject.h"

namespace platform {
using Json = nlohmann::basic_json<IndexedObject>;
}

#endif  // PLATFORM_VALUES_JSON_H_
