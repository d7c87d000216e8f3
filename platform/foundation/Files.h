#ifndef PLATFORM_FOUNDATION_FILES_H_
#define PLATFORM_FOUNDATION_FILES_H_
// Small file helpers for the data folder. A relative path is taken inside the
// data folder (see DataFolder.h); an absolute one is used as given. Failures
// are values whose code is the errno that caused them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/values/Expected.h"

namespace platform {

bool fileExists(const std::filesystem::path& path);

// The whole content. A missing file fails with code ENOENT, so a caller can
// tell "never written" from "could not be read". Writes of the file that
// are still behind (holdWritesBehind) are finished first.
Expected<std::string> readWholeFile(const std::filesystem::path& path);

// For a store that writes its file behind, later, on a queue of its own:
// while the answered handle lives, readWholeFile(path) first calls
// `finish`, which completes the writes of `path` still behind (waiting for
// them), so a reader never finds the file older than what the store holds.
// `finish` must not read the file. Dropping the handle waits for a
// `finish` under way.
[[nodiscard]] std::shared_ptr<void> holdWritesBehind(const std::filesystem::path& path,
                                                     std::function<void()> finish);

// Finishes the writes still behind of every file held with
// holdWritesBehind, waiting for them: for an exit that skips the
// context's end, where they would otherwise be written.
void flushAllWritesBehind();

// Writes through a temporary file in the same folder, flushed to disk and
// renamed over the target: a reader sees the old content or the new, never a
// part. The file is created with `mode` from the start (never wider), and
// missing parent folders are created.
//
// The main queue never waits for the disk: a write made there still
// happens, but is counted (mainQueueFileWrites) and logged at debug level
// with the file's name, so tests find every writer that runs there.
Expected<void> writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                   unsigned mode = 0644);

// How many writeFileAtomically calls ran on the main queue since the
// process started. Tests take it before and after what they run.
std::uint64_t mainQueueFileWrites();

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

#endif  // PLATFORM_FOUNDATION_FILES_H_
