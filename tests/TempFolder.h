#pragma once
// A fresh, empty folder for one test's files. The name carries the process id, so test
// programs running side by side (ctest -j, or several checkouts on one machine) never share
// a folder.

#include <unistd.h>

#include <filesystem>
#include <string>

inline std::filesystem::path TempFolder(const std::string& name) {
    std::filesystem::path p = std::filesystem::temp_directory_path() /
                              ("corvanta_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}
