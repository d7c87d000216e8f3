/*
 * Wraps a JSON failure callback as a transport-error handler that ignores the error's details. The
 * handler keeps the `text` pointer and not a copy, so the text must outlive the request, as a
 * string constant does.
 */
#include "channel/api/RequestContext.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace channel::requests {

std::function<void(const platform::HttpError&)> failWith(
    std::function<void(const platform::Json&)> failed, const char* text) {
  return [failed = std::move(failed), text](const platform::HttpError&) {
    if (failed) failed(platform::Json(text));
  };
}

}  // namespace channel::requests
