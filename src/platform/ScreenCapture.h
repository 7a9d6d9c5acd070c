#pragma once
#include <string>

namespace ScreenCapture {
// Saves the next rendered frame as a PNG file (a relative name goes to the save folder).
void CaptureScreenshot(const std::string& file);
// Saves the last rendered frame now; false (logged) when nothing was rendered or the write failed.
bool SaveLastFrame(const std::string& file);
}  // namespace ScreenCapture
