/*
 * Starts a thread that names itself and tries to set up its own signal stack, then runs the body
 * either way.
 */
#include "platform/dispatch/Thread.h"

#include <utility>

#include "platform/dispatch/SignalStack.h"
#include "platform/dispatch/ThreadName.h"

namespace platform {

std::thread startThread(std::string name, std::function<void()> body) {
  return std::thread([name = std::move(name), body = std::move(body)] {
    nameCurrentThread(name);
    ensureSignalStack();
    body();
  });
}

}  // namespace platform
