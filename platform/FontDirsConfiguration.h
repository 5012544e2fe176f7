#pragma once

// The font folder list fed from a fontconfig configuration that another part of the layer
// loaded anyway (the enumeration), so that the configuration is parsed once.

#include <QByteArray>
#include <QList>

#include <fontconfig/fontconfig.h>

namespace platform {

// config: loaded, its fonts not scanned yet. Used when the kept folder list is out of date.
void OfferFontconfigConfiguration(FcConfig* config);

// What names fontconfig's configuration besides its files: the variables that choose it and
// the user font folder.
QList<QByteArray> FontconfigEnvironmentKey();
// Places where configuration may appear that a configuration without them does not name.
QList<QByteArray> FontconfigConfigurationCandidates();

} // namespace platform
