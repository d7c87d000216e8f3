/*
 * Starts a separate program on a web address and returns without waiting for it. openWith passes
 * the address through acceptable before spawning, so success means only that the program started;
 * a detached thread collects its exit status.
 */
#include "platform/foundation/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/dispatch/Thread.h"
#include "platform/foundation/URLOpener.h"

extern char** environ;

namespace platform {

bool SystemBrowser::acceptable(const std::string& url) {
  const std::string scheme = URLOpener::schemeOf(url);
  if (scheme != "http" && scheme != "https") return false;
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

Expected<void> SystemBrowser::open(const std::string& url) {
  return openWith("xdg-open", url);
}

Expected<void> SystemBrowser::openWith(const std::string& program, const std::string& url) {
  if (!acceptable(url)) return unexpected(EINVAL, "not an http(s) address");
  // argv takes writable char pointers, which the const parameters cannot give, hence the copies.
  std::string programArg = program;
  std::string urlArg = url;
  char* argv[] = {programArg.data(), urlArg.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns the error number itself, so the message is built from failed and not from
  // errno.
  int failed = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
  if (failed != 0) {
    return unexpected(failed, "cannot start " + program + ": " + std::strerror(failed));
  }
  // Reap the child whenever it ends so it does not linger as a zombie.
  startThread("browser-reaper", [child] {
    // A signal can interrupt waitpid before the child ends; EINTR alone repeats the wait.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

}  // namespace platform
