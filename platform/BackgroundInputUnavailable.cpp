#include "BackgroundInput.h"

namespace platform {

// A build without libxdo.
std::unique_ptr<TBackgroundInput> TBackgroundInput::Open(QString& reason)
{
    reason = QStringLiteral("Other applications cannot be reached: this build of Quillmark has no X11 input support.");
    return nullptr;
}

} // namespace platform
