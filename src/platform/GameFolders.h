#pragma once
// Where the game's level files and art are, found from the folder the executable sits in;
// nothing is compiled in, so a tree can be installed, moved or packed anywhere.
//
//   installed:   <prefix>/bin/corvanta        -> <prefix>/share/corvanta/{data,assets}
//   build tree:  <build>/corvanta + <build>/corvanta-source-tree (one line: the source
//                folder the build was configured from) -> <source>/{data,assets}
//   Android:     no executable folder; "data" and "assets" name folders in the APK's assets,
//                read through SDL's file functions.

#include <string>

namespace GameFolders {
// The name of the file a build tree keeps beside its executable.
inline constexpr const char* kSourceTreeFile = "corvanta-source-tree";

struct Found {
    std::string path;    // empty when not found
    std::string looked;  // the places tried, for a message when nothing was found
};

// The folder `name` ("data" or "assets") for an executable in `baseDir` (the platform's
// base path, with or without a trailing slash). Installed layout first, then a build tree.
Found Find(const std::string& baseDir, const std::string& name);
}  // namespace GameFolders
