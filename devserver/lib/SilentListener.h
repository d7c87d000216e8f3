#ifndef DEVSERVER_LIB_SILENTLISTENER_H_
#define DEVSERVER_LIB_SILENTLISTENER_H_
// A loopback port that accepts TCP connections in the kernel's backlog but
// never reads or answers: a client's request to it can only time out.
#include <cstdint>

namespace devserver {

class SilentListener {
 public:
  SilentListener();  // listens on an ephemeral loopback port
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;

  uint16_t port() const { return port_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// A loopback port with nothing listening on it (a connection is refused).
uint16_t unusedLoopbackPort();

}  // namespace devserver

#endif  // DEVSERVER_LIB_SILENTLISTENER_H_
