/*
 * Runs a private Xvfb server, and optionally openbox, as child processes of the test binary and
 * points Qt at them. Start forks Xvfb with -displayfd, so Xvfb writes its display number into a
 * pipe once it is ready, and that number becomes DISPLAY before openbox is forked. Each child asks
 * the kernel for SIGTERM when its parent dies. The single static display from TestDisplay stops
 * and reaps both children in its destructor. StartTestDisplay sets the offscreen platform first
 * and switches to xcb only after Start succeeds.
 */
#include "VirtualDisplay.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qmtest {

namespace {

// The program's path on PATH, empty when it is not there.
std::string FindProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty entry in PATH stands for the current folder.
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

} // namespace

bool TVirtualDisplay::Start(const char* screen, bool withWindowManager)
{
    const std::string xvfb = FindProgram("Xvfb");
    const std::string openbox = FindProgram("openbox");
    if (xvfb.empty())
        return Fail("Xvfb is not installed (scripts/setup-debian.sh installs it)");
    if (withWindowManager && openbox.empty())
        return Fail("openbox is not installed (scripts/setup-debian.sh installs it)");
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return Fail("no pipe for Xvfb's display number");
    FXvfb = ::fork();
    if (FXvfb == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(pipeFds[0]);
        // Xvfb receives the pipe's write end by its number and writes the display number there,
        // ending it with a newline.
        const std::string fd = std::to_string(pipeFds[1]);
        ::execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // Reading stops at the newline or when the pipe closes; an empty result means Xvfb exited or
    // wrote nothing.
    std::string number;
    char c = 0;
    // Xvfb writes its display number once it accepts clients.
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipeFds[0]);
    if (number.empty())
        return Fail("Xvfb did not start");
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    if (!withWindowManager)
        return true;
    FWindowManager = ::fork();
    if (FWindowManager == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::execl(openbox.c_str(), "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // The window manager takes the screen before the first window maps.
    ::usleep(600 * 1000);
    return true;
}

TVirtualDisplay::~TVirtualDisplay()
{
    // The window manager is stopped before the X server it runs on; a pid of -1 was never started
    // and is skipped.
    for (const pid_t pid : {FWindowManager, FXvfb})
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
}

bool TVirtualDisplay::Fail(std::string why)
{
    FProblem = std::move(why);
    return false;
}

TVirtualDisplay& TestDisplay()
{
    static TVirtualDisplay display;
    return display;
}

void StartTestDisplay(int argc, char** argv, const char* screen, bool withWindowManager)
{
    // Listing the tests needs no display.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // When Start fails, offscreen stays set and the reason is left in Problem().
    if (!listing && TestDisplay().Start(screen, withWindowManager))
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("WAYLAND_DISPLAY");
}

} // namespace qmtest
