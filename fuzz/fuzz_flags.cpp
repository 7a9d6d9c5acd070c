// The command-line parser on any arguments (the input split at NUL bytes). It must accept or
// refuse every command line without crashing, say why when it refuses, and keep what it
// accepts inside the ranges the game relies on.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"corvanta"};
    std::string current;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());

    Options options;
    std::string error;
    if (!Options::Parse(static_cast<int>(argv.size()), argv.data(), options, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    bool ok = options.frames >= 0 && options.width >= 16 && options.width <= 16384 &&
              options.height >= 16 && options.height <= 16384 && options.level >= 0 &&
              options.level <= 9999;
    if (!ok) std::abort();
    return 0;
}
