#ifndef PLATFORM_LOG_INTERNAL_LOGOUTPUTS_H_
#define PLATFORM_LOG_INTERNAL_LOGOUTPUTS_H_
// Private to platform/log: lets the capture helper join the log's outputs.
#include <memory>

namespace spdlog::sinks {
class sink;
}

namespace platform::log::detail {

void addOutput(std::shared_ptr<spdlog::sinks::sink> output);
void removeOutput(const std::shared_ptr<spdlog::sinks::sink>& output);

}  // namespace platform::log::detail

#endif  // PLATFORM_LOG_INTERNAL_LOGOUTPUTS_H_
