#ifndef PLATFORM_FOUNDATION_VENDORIDENTIFIER_H_
#define PLATFORM_FOUNDATION_VENDORIDENTIFIER_H_
// The vendor identifier: a random (version 4) UUID in upper case, created
// once and kept in the data folder so it stays the same across launches.
#include <filesystem>
#include <string>

namespace platform {

class VendorIdentifier {
 public:
  // The identifier kept in `file`, creating it when the file is missing. A
  // damaged file is moved aside and replaced; when the file cannot be read
  // the answer is a fresh identifier (not kept). A new identifier is
  // written behind, on the file's own queue (WriteBehindFile.h); a write
  // that fails is logged and made again at the context's end.
  static std::string loadOrCreate(const std::filesystem::path& file);

  static std::string generate();
  static bool isValid(const std::string& text);
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_VENDORIDENTIFIER_H_
