#pragma once

// A CUPS server of the test's own, listening on the socket the isolated environment points
// libcups at, with one raw queue that discards what it prints: print jobs go through the real
// print system and never reach a real printer.

#include <QString>

#include <sys/types.h>

namespace qmtest {

class TPrivatePrintServer {
public:
    static constexpr const char* kQueue = "quillmark-test";

    TPrivatePrintServer() = default;
    ~TPrivatePrintServer();
    TPrivatePrintServer(const TPrivatePrintServer&) = delete;
    TPrivatePrintServer& operator=(const TPrivatePrintServer&) = delete;

    // Empty when the server runs with its queue; otherwise why not.
    QString Start();
    // Why the server cannot be had on this machine at all (not installed, not root); empty
    // when it can.
    static QString Unavailable();

private:
    pid_t FServer = -1;
};

} // namespace qmtest
