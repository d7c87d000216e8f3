/*
 * Wraps the pooled gzip and gunzip calls, turning their errors into an empty optional and choosing
 * the output limit for decompression from the settings.
 */
#include "channel/wire/kvdWYNGzipUtillity.h"

#include <nlohmann/json.hpp>

#include "channel/wire/GzipStreamPool.h"
#include "platform/crypto/Gzip.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"

namespace channel {

namespace {
constexpr const char* kGzipMethod = "+[kvdWYNGzipUtillity gzipData:]";
}

std::optional<std::string> kvdWYNGzipUtillity::gzipData(std::string_view bytes) {
  if (bytes.empty()) {
    platform::log::warn("{}: Error: Can't compress an empty or nil NSData object", kGzipMethod);
    return std::nullopt;
  }
  // The pool's result carries an error message, which goes to the log here because the caller just
  // gets nothing.
  auto compressed = GzipStreamPool::gzip(bytes);
  if (!compressed.has_value()) {
    platform::log::error("{}: {}", kGzipMethod, compressed.error().message);
    return std::nullopt;
  }
  return std::move(compressed).value();
}

std::optional<std::string> kvdWYNGzipUtillity::uncompressZippedData(std::string_view bytes) {
  // The limit is read from the settings on each call, so it is not cached here.
  return uncompressZippedData(bytes, decompressionLimit());
}

std::optional<std::string> kvdWYNGzipUtillity::uncompressZippedData(std::string_view bytes,
                                                                    std::size_t outputLimit) {
  // An empty string is a success, distinct from the nothing that a failed gunzip gives.
  if (bytes.empty()) return std::string();
  auto inflated = GzipStreamPool::gunzip(bytes, outputLimit);
  if (!inflated.has_value()) return std::nullopt;
  return std::move(inflated).value();
}

std::size_t kvdWYNGzipUtillity::decompressionLimit() {
  const auto limit =
      platform::Settings::shared().integer(platform::settings_keys::MaxDecompressedBytes);
  // Zero and negative settings fall back to the default; cast to an unsigned size, -1 would become
  // the largest possible limit.
  if (!limit || *limit <= 0) return platform::kDefaultGunzipLimit;
  return static_cast<std::size_t>(*limit);
}

}  // namespace channel
