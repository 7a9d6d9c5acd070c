/*
 * Sends each log line to up to three places, stderr, an appended file and a capture list, each
 * governed by its own state above the functions.
 */
#include "platform/Debug.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace {
std::ofstream gFile;
bool gCapturing = false;
bool gQuiet = false;
std::vector<std::string> gCaptured;
}  // namespace

namespace Debug {

void Log(const std::string& line) {
    if (!gQuiet) std::cerr << line << '\n';
    // Flushed per line, so the lines already logged reach the file even if the process then dies.
    if (gFile.is_open()) gFile << line << '\n' << std::flush;
    if (gCapturing) gCaptured.push_back(line);
}

void Log(const char* line) {
    if (!gQuiet) std::cerr << line << '\n';
    if (gFile.is_open()) gFile << line << '\n' << std::flush;
    if (gCapturing) gCaptured.emplace_back(line);
}

void OpenLogFile(const std::string& folder) {
    // Opening an ofstream that is already open fails, so the old file goes first.
    CloseLogFile();
    if (folder.empty()) return;
    gFile.open(folder + "/corvanta.log", std::ios::out | std::ios::app);
}

void CloseLogFile() {
    if (gFile.is_open()) gFile.close();
}

void StartCapture() {
    gCaptured.clear();
    gCapturing = true;
}

std::vector<std::string> StopCapture() {
    gCapturing = false;
    std::vector<std::string> out;
    // The swap also empties the list: Captured() returns nothing until the next capture.
    out.swap(gCaptured);
    return out;
}

const std::vector<std::string>& Captured() {
    return gCaptured;
}

void SetQuiet(bool quiet) {
    gQuiet = quiet;
}

}  // namespace Debug
