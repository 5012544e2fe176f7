#pragma once

// The about box: product name, version and build, the legal notice, the web address and a
// line on the running system and its memory.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <optional>

namespace app {

// "Debian GNU/Linux 12 (bookworm) (kernel 6.1.0-18-amd64)": the distribution, else the
// kernel's name, and the kernel release in brackets.
QString SystemLineText(const QString& distribution, const QString& kernelName, const QString& kernelRelease);
// The memory line's value: kilobytes with the locale's thousands separators and " KB";
// "unknown" when the system does not say.
QString MemoryText(std::optional<std::uint64_t> kilobytes);

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

private:
    void OpenWebSite();
};

// Shows the about box modally.
void ShowAboutForm(QWidget* parent);

} // namespace app
