#pragma once
// test::EnsureTestDisplay: makes sure drawing tests have an X display with Mesa's software OpenGL.
// With $DISPLAY set it is used as it is; otherwise a private Xvfb is started once per test process
// (it tells its display number through -displayfd, so nothing waits on a timer) and stopped at
// exit. LIBGL_ALWAYS_SOFTWARE is set so every machine draws with llvmpipe. Returns false with the
// reason when no display can be had: the test then skips with that message.
// Also keeps SDL's X11 libraries loaded to the end of the process, so leaks of those libraries
// (suppressed, not ours) are attributed to them instead of an unloaded module.
#include <string>

namespace test {

bool EnsureTestDisplay(std::string& why);

}  // namespace test
