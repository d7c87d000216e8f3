/*
 * Builds the scramble table all or nothing, from a list or from the settings, so one bad entry
 * yields no table instead of a partly filled one.
 */
#include "channel/wire/ScrambleTable.h"

#include <nlohmann/json.hpp>

#include "channel/wire/Utf16.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"

namespace channel {

std::optional<ScrambleTable> ScrambleTable::fromEntries(const std::vector<std::string>& entries) {
  // With this check first, the loop can index the entries without a bounds test.
  if (entries.size() != kSize) return std::nullopt;
  ScrambleTable table;
  for (std::size_t i = 0; i < kSize; ++i) {
    const auto code = singleBmpCharacter(entries[i]);
    if (!code) return std::nullopt;
    table.codes_[i] = *code;
  }
  return table;
}

std::optional<ScrambleTable> ScrambleTable::fromSettings() {
  const auto entries =
      platform::Settings::shared().stringArray(platform::settings_keys::ChannelScrambleTable);
  // A missing setting and a malformed list both end as nothing here.
  auto table = entries ? fromEntries(*entries) : std::nullopt;
  // The message names the key only: the table is a secret.
  if (!table) platform::log::error("channel codec: ChannelScrambleTable is missing or malformed");
  return table;
}

}  // namespace channel
