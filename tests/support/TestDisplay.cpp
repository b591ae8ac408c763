/*
 * Finds or starts an X display for tests. EnsureTestDisplay keeps a non-empty $DISPLAY, or else
 * starts Xvfb and sets DISPLAY to the number it reports; the server is stopped at exit. The
 * outcome is kept in statics, so later calls repeat the first answer and reason. Call it before
 * anything opens the display, as it also sets the environment for software GL.
 */
#include "support/TestDisplay.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

extern char** environ;

// Allocations that the X and GL client libraries keep until exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libXi.so\nleak:libXext.so\nleak:libxcb\nleak:libGLX_mesa\n"
         "leak:swrast_dri\nleak:libLLVM\nleak:libXrandr\nleak:libXcursor\nleak:libGLdispatch\n";
}

namespace test {
namespace {

pid_t g_server = 0;

void StopServer() {
  if (g_server > 0) {
    kill(g_server, SIGTERM);
    // Reaps the child so that it does not stay a zombie.
    waitpid(g_server, nullptr, 0);
    g_server = 0;
  }
}

// RTLD_NODELETE keeps these libraries mapped after their users close them, so the leak checker can
// still match its suppressions by library name. One that fails to load is skipped.
void PinLibraries() {
  for (const char* lib :
       {"libX11.so.6", "libXext.so.6", "libXi.so.6", "libXrandr.so.2", "libXcursor.so.1", "libXfixes.so.3",
        "libXss.so.1", "libXxf86vm.so.1", "libxkbcommon.so.0", "libGL.so.1", "libGLX_mesa.so.0",
        "libGLdispatch.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
}

bool StartServer(std::string& why) {
  if (!std::filesystem::exists("/usr/bin/Xvfb")) {
    why = "no $DISPLAY and no /usr/bin/Xvfb (install the xvfb package)";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    why = "cannot make a pipe for Xvfb";
    return false;
  }
  // Xvfb picks a free display number itself and writes it, with a newline, to this descriptor.
  const std::string fd = std::to_string(fds[1]);
  const char* argv[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                        "1280x1280x24", "-nolisten",  "tcp",      nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int rc =
      posix_spawn(&g_server, "/usr/bin/Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this write end stays open, the read below would never see end of file if Xvfb died
  // early.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    why = "Xvfb did not start";
    return false;
  }
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    StopServer();
    why = "Xvfb started but named no display";
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  std::atexit(StopServer);
  return true;
}

}  // namespace

bool EnsureTestDisplay(std::string& why) {
  static bool tried = false;
  static bool ok = false;
  static std::string reason;
  if (!tried) {
    tried = true;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    const char* display = std::getenv("DISPLAY");
    ok = (display && *display) || StartServer(reason);
    if (ok) PinLibraries();
  }
  why = reason;
  return ok;
}

}  // namespace test
