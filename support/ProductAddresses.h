#pragma once

// The product's web and mail addresses, read from addresses.ini in the program's shipped
// files so that a packager can change them without a build.

#include <QString>

namespace support {

enum class TProductAddress { WebSite, Support, Updates, ProductPage, OnlineManual, FAQ, Forum, SupportMail };

// The address, or empty when the file lacks it or holds anything but an http, https or
// mailto address.
QString ProductAddress(TProductAddress which);

} // namespace support
