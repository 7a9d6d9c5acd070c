/*
 * Probes the disk for one folder relative to the executable and stops at the first candidate that
 * is a directory, while the looked text grows with each place tried; on Android the name comes
 * back unchecked.
 */
#include "platform/GameFolders.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

#if !defined(__ANDROID__)
namespace {

// The first line of the build tree's note, without its line end; empty when there is none.
std::string SourceTreeOf(const fs::path& baseDir) {
    std::ifstream in(baseDir / GameFolders::kSourceTreeFile);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

}  // namespace
#endif

namespace GameFolders {

Found Find(const std::string& baseDir, const std::string& name) {
#if defined(__ANDROID__)
    (void)baseDir;
    return {name, "the APK's assets"};
#else
    Found out;
    if (baseDir.empty()) {
        out.looked = "(the executable's folder is unknown)";
        return out;
    }
    std::error_code ec;
    const fs::path base(baseDir);
    const fs::path installed = base / ".." / "share" / "corvanta" / name;
    // Resolves the ".." as text only, so /opt/g/bin and "data" read as /opt/g/share/corvanta/data.
    out.looked = installed.lexically_normal().string();
    if (fs::is_directory(installed, ec)) {
        out.path = fs::weakly_canonical(installed, ec).string();
        // On error weakly_canonical returns an empty path, which callers would take as not found.
        if (ec) out.path = installed.lexically_normal().string();
        return out;
    }
    const std::string source = SourceTreeOf(base);
    const fs::path inSource = fs::path(source) / name;
    out.looked += source.empty() ? ", no " + std::string(kSourceTreeFile) + " in " + baseDir
                                 : ", " + inSource.string();
    // With an empty source, inSource is just the bare name and would match a folder in the working
    // directory.
    if (!source.empty() && fs::is_directory(inSource, ec)) out.path = inSource.string();
    return out;
#endif
}

}  // namespace GameFolders
