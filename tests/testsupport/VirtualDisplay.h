#pragma once

// An X server of the test binary's own (Xvfb on a free display, DISPLAY set to it), with a
// window manager when focus and stacking matter; both end with the binary however it ends.

#include <string>

#include <sys/types.h>

namespace qmtest {

class TVirtualDisplay {
public:
    TVirtualDisplay() = default;
    ~TVirtualDisplay();
    TVirtualDisplay(const TVirtualDisplay&) = delete;
    TVirtualDisplay& operator=(const TVirtualDisplay&) = delete;

    // screen as Xvfb takes it ("1024x768x24"). False when the display could not be had, and
    // Problem() says why.
    bool Start(const char* screen, bool withWindowManager);
    const std::string& Problem() const { return FProblem; }

private:
    bool Fail(std::string why);

    std::string FProblem;
    pid_t FXvfb = -1;
    pid_t FWindowManager = -1;
};

// The display of a test binary whose tests need X.
TVirtualDisplay& TestDisplay();
// Starts TestDisplay() unless the binary only lists its tests, and points Qt at it (at the
// offscreen platform when it cannot be had: the tests then skip with its Problem()). Call
// with main's own arguments, before the test framework takes its flags out of them.
void StartTestDisplay(int argc, char** argv, const char* screen, bool withWindowManager);

} // namespace qmtest
