// Adobe font metrics files: the metrics text reader over memory, and through the Type 1 reader
// the pair check, the load and the extended read of the file (under ".afm" and under a name
// that says nothing) beside an outline file.

#include "FuzzSupport.h"

#include "fontfile/AdobeFontMetrics.h"
#include "fontfile/ExtendedFontInfo.h"
#include "fontfile/Type1FontLight.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool servicesReady = (qmfuzz::InstallTextServices(), true);
    static qmfuzz::TScratchFile metrics("font.afm");
    static qmfuzz::TScratchFile outline("font.t1");
    static const bool outlineWritten = (outline.Write({}), true);
    static const std::string otherName = metrics.AddLink("font.met");
    (void)servicesReady;
    (void)outlineWritten;

    (void)fontfile::ReadAfmHeader(std::span<const std::byte>(reinterpret_cast<const std::byte*>(data), size));
    metrics.Write({data, size});
    fontfile::TType1FontLight::IsValidPair(metrics.Path(), outline.Path());
    fontfile::TType1FontLight::IsValidPair(otherName, outline.Path());
    qmfuzz::IgnoringFontErrors([&] {
        fontfile::TType1FontLight reader;
        reader.LoadFromFile(metrics.Path());
    });
    qmfuzz::IgnoringFontErrors([&] {
        fontfile::TType1FontLight reader;
        fontfile::TExtendedFontInfoRecord record;
        reader.ReadExtendedInfo(metrics.Path(), record);
    });
    return 0;
}
