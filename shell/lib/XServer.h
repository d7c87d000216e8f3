#ifndef SHELL_LIB_XSERVER_H_
#define SHELL_LIB_XSERVER_H_
// The X display the shell draws on. With DISPLAY set it is used as it is;
// without, the shell starts a private Xvfb on the first free display number
// and stops it when the process ends (or when stopStartedServer is called).
#include "platform/values/Expected.h"

#include <string>

namespace shell {

struct XServerOptions {
  // The virtual screen of a started server, in pixels: large enough for
  // the biggest simulated device at scale 2.
  int width = 2048;
  int height = 2048;
};

// Makes sure DISPLAY names a display this process can use, waiting for a
// server begun below to be ready. Idempotent.
platform::Expected<void> ensureXDisplay(const XServerOptions& options = {});

// Without DISPLAY, starts the private Xvfb and returns without waiting for
// it, so the process can go on with other work while the server starts;
// ensureXDisplay() then waits for it. Idempotent.
platform::Expected<void> beginXDisplay(const XServerOptions& options = {});

// Whether this process started its own Xvfb.
bool startedXServer();

// Stops the Xvfb this process started (nothing otherwise). Also runs at exit.
void stopStartedXServer();

// The environment WebKitGTK and GTK need on the shell's display (X11, no
// compositing, the device scale); existing values are kept except GDK_SCALE.
void prepareGraphicsEnvironment(int deviceScale);

}  // namespace shell

#endif  // SHELL_LIB_XSERVER_H_
