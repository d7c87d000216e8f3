#pragma once
// The project's one JSON type. Key order is kept: signs, callbacks and logs
// show it, so every JSON value the product reads or writes is ordered.
#include <nlohmann/json_fwd.hpp>

namespace platform {
using Json = nlohmann::ordered_json;
}
