#include "shell/lib/XServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shell {
namespace {

std::mutex gMutex;
pid_t gServer = -1;
// A server forked and not yet asked for its display number.
pid_t gPending = -1;
int gPendingFd = -1;
bool gAtExitInstalled = false;

// Reads the display number Xvfb writes to its -displayfd, waiting up to
// `timeoutMs`; -1 when none came.
int readDisplayNumber(int fd, int timeoutMs) {
  std::string text;
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready <= 0) return -1;
    char buffer[32];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return -1;
    text.append(buffer, size_t(n));
    if (text.find('\n') != std::string::npos) break;
  }
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() || number < 0 ? -1 : int(number);
}

void stopLocked() {
  if (gPending > 0) {
    // Forked, never waited for.
    ::close(std::exchange(gPendingFd, -1));
    ::kill(gPending, SIGKILL);
    ::waitpid(std::exchange(gPending, -1), nullptr, 0);
  }
  if (gServer <= 0) return;
  ::kill(gServer, SIGTERM);
  int status = 0;
  // Xvfb leaves at once on SIGTERM; do not hang the exit if it does not.
  for (int i = 0; i < 200; ++i) {
    const pid_t r = ::waitpid(gServer, &status, WNOHANG);
    if (r == gServer || (r < 0 && errno != EINTR)) break;
    ::usleep(10 * 1000);
    if (i == 150) ::kill(gServer, SIGKILL);
  }
  gServer = -1;
}

}  // namespace

bool startedXServer() {
  std::lock_guard lock(gMutex);
  return gServer > 0;
}

void stopStartedXServer() {
  std::lock_guard lock(gMutex);
  stopLocked();
}

namespace {

platform::Expected<void> beginLocked(const XServerOptions& options) {
  if (gServer > 0 || gPending > 0) return {};
  if (const char* display = std::getenv("DISPLAY"); display && *display) return {};

  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0)
    return platform::unexpected(errno,
                                std::string("cannot start Xvfb: pipe: ") + std::strerror(errno));

  const std::string screen =
      std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return platform::unexpected(errno,
                                std::string("cannot start Xvfb: fork: ") + std::strerror(errno));
  }
  if (child == 0) {
    // The server goes with the shell, even when the shell is killed.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(1);
    const int fd = ::dup(pipeFds[1]);  // without close-on-exec
    const std::string fdText = std::to_string(fd);
    const int devnull = ::open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      ::dup2(devnull, 0);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
    }
    ::execlp("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(),
             "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  gPending = child;
  gPendingFd = pipeFds[0];
  if (!gAtExitInstalled) {
    gAtExitInstalled = true;
    std::atexit([] { stopStartedXServer(); });
  }
  return {};
}

}  // namespace

platform::Expected<void> beginXDisplay(const XServerOptions& options) {
  std::lock_guard lock(gMutex);
  return beginLocked(options);
}

platform::Expected<void> ensureXDisplay(const XServerOptions& options) {
  std::lock_guard lock(gMutex);
  if (auto begun = beginLocked(options); !begun.has_value()) return begun;
  if (gPending <= 0) return {};
  const pid_t child = std::exchange(gPending, -1);
  const int fd = std::exchange(gPendingFd, -1);
  const int number = readDisplayNumber(fd, 15000);
  ::close(fd);
  if (number < 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return platform::unexpected(1, "cannot start Xvfb (is the xvfb package installed?)");
  }
  gServer = child;
  const std::string display = ":" + std::to_string(number);
  ::setenv("DISPLAY", display.c_str(), 1);
  return {};
}

void prepareGraphicsEnvironment(int deviceScale) {
  ::setenv("GDK_BACKEND", "x11", 0);
  // WebKitGTK draws into the window itself only without compositing; the
  // native layer above it relies on that.
  ::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  ::setenv("GDK_SCALE", std::to_string(deviceScale < 2 ? 1 : 2).c_str(), 1);
  ::setenv("GDK_DPI_SCALE", "1", 0);
  // No accessibility bus on a bare display.
  ::setenv("NO_AT_BRIDGE", "1", 0);
}

}  // namespace shell
