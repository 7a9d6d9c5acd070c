#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ScreenCapture {
// Saves the next rendered frame as a PNG file (a relative name goes to the save folder).
void CaptureScreenshot(const std::string& file);
// Saves the last rendered frame now; false (logged) when nothing was rendered or the write failed.
bool SaveLastFrame(const std::string& file);
// Reads a PNG into 0xRRGGBBAA pixels, top row first; false (logged) when it cannot be read.
// For tests and tools that check what was saved.
bool ReadPng(const std::string& file, int& width, int& height, std::vector<uint32_t>& pixels);
}  // namespace ScreenCapture
