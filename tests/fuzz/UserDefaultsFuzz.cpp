// A stored UserDefaults.json, whatever it holds: loaded (a damaged file is
// moved aside), every stored key read with each getter, one value set and
// written through. The files live in memory (FuzzScratchFolder.h): on a
// disk, the two flushes of every write held this program to 73 inputs a
// second.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/foundation/UserDefaults.h"
#include "tests/fuzz/FuzzScratchFolder.h"

namespace {

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  spdlog::set_level(spdlog::level::off);
  folder = gamehost_fuzz::scratchFolder("user-defaults-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto file = folder / "UserDefaults.json";
  std::filesystem::remove(folder / "UserDefaults.json.corrupt");
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  platform::UserDefaults defaults(file);
  const platform::Json all = defaults.dictionaryRepresentation();
  if (all.is_object()) {
    for (const auto& [key, value] : all.items()) {
      (void)defaults.objectForKey(key);
      (void)defaults.stringForKey(key);
      (void)defaults.integerForKey(key);
      (void)defaults.doubleForKey(key);
      (void)defaults.boolForKey(key);
      (void)defaults.arrayForKey(key);
      (void)defaults.dictionaryForKey(key);
      (void)defaults.stringArrayForKey(key);
    }
  }
  defaults.setString("written", "fuzz");
  (void)defaults.synchronize();
  return 0;
}
