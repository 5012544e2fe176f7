// Which files a folder scan hands to the read request: by extension, and for files without
// one, by their first bytes; pipes and unreadable files are passed over without waiting.

#include "ReaderTestSupport.h"

#include "fontfile/FontFileCandidates.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FontFileCandidates, ByExtensionOrBySignature)
{
    const std::string folder = qmtest::FreshFolder("candidates");
    const std::string sfnt("\x00\x01\x00\x00\x00\x0c", 6);
    const struct {
        const char* Name;
        std::string Bytes;
        bool Candidate;
    } cases[] = {
        // Named as a font: read, whatever it holds (an unreadable one becomes a placeholder).
        {"a.ttf", "not a font", true},
        {"b.OTF", "", true},
        {"c.Ttc", "x", true},
        {"d.otc", "x", true},
        {"e.fon", "x", true},
        {"f.FNT", "x", true},
        {"g.pfm", "x", true},
        {"h.pfb", "x", true},
        {"i.pfa", "x", true},
        {"j.afm", "x", true},
        {"k.t1", "x", true},
        {".hidden.ttf", "x", true},
        // Named as something else: never opened, even with a font inside.
        {"font.bin", sfnt, false},
        {"font.ttf.bak", sfnt, false},
        {"library.so", "\x7f" "ELF", false},
        // Without an extension: the first bytes decide.
        {"truetype", sfnt, true},
        {"opentype", "OTTOxxxx", true},
        {"collection", "ttcf\x00\x01", true},
        {"resource", "MZ\x90\x00", true},
        {"outline", "%!PS-AdobeFont-1.0: Serif", true},
        {"metrics", "StartFontMetrics 4.1\n", true},
        {"segments", "\x80\x01\x10\x00", true},
        {"script", "#!/bin/sh\n", false},
        {"empty", "", false},
        {"elf", "\x7f" "ELF\x02\x01", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder + "/" + c.Name;
        Write(path, c.Bytes);
        EXPECT_EQ(fontfile::IsFontFileCandidate(path), c.Candidate);
    }

    // A pipe without an extension is looked at without waiting for a writer; a file that
    // cannot be opened is no candidate.
    const std::string pipe = folder + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(fontfile::IsFontFileCandidate(pipe));
    EXPECT_FALSE(fontfile::IsFontFileCandidate(folder + "/missing"));
    if (::geteuid() != 0) {
        const std::string locked = folder + "/locked";
        Write(locked, sfnt);
        ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
        EXPECT_FALSE(fontfile::IsFontFileCandidate(locked));
    }
}

} // namespace
