#pragma once
// Small file helpers for the data folder. A relative path is taken inside the
// data folder (see DataFolder.h); an absolute one is used as given. Failures
// are values whose code is the errno that caused them.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/values/Expected.h"

namespace platform {

bool fileExists(const std::filesystem::path& path);

// The whole content. A missing file fails with code ENOENT, so a caller can
// tell "never written" from "could not be read".
Expected<std::string> readWholeFile(const std::filesystem::path& path);

// Writes through a temporary file in the same folder, flushed to disk and
// renamed over the target: a reader sees the old content or the new, never a
// part. The file is created with `mode` from the start (never wider), and
// missing parent folders are created.
Expected<void> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                   unsigned mode = 0644);

// Removes the temporary files that writeFileAtomically leaves behind when
// the process dies in the middle of a write (".<name>.tmp-XXXXXX"), in
// `folder` and the folders directly inside it; nothing else is touched.
// For the launch, before anything is written. Answers how many went.
std::size_t removeStaleTemporaryFiles(const std::filesystem::path& folder);

// Removes a file; a file that is already gone is success.
Expected<void> removeFile(const std::filesystem::path& path);

Expected<void> createDirectories(const std::filesystem::path& path);

// Moves a damaged file out of the way as "<name><suffix>" (or
// "<name><suffix>.1", ".2"... when that exists) so nothing is lost; answers
// the new path.
Expected<std::filesystem::path> keepAside(const std::filesystem::path& path,
                                          std::string_view suffix = ".corrupt");

}  // namespace platform
