#pragma once
// The engine log: one line per call, to stderr and to corvanta.log in the save folder.

#include <string>
#include <vector>

namespace Debug {
void Log(const std::string& line);
// The same for a line already in a buffer: nothing is allocated unless a test captures it.
void Log(const char* line);
// Opens (or reopens) the log file in this folder; empty: stderr only.
void OpenLogFile(const std::string& folder);
void CloseLogFile();
// Tests capture lines instead of (in addition to) printing them.
void StartCapture();
std::vector<std::string> StopCapture();
const std::vector<std::string>& Captured();
// Silences stderr (benchmarks and soak runs); the file and capture still get every line.
void SetQuiet(bool quiet);
}  // namespace Debug
