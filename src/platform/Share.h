#pragma once
// Sharing plain text where the platform has no share sheet: the text goes to the system
// clipboard, ready to paste, and to one log line. Main thread only.

#include <string>

namespace Share {
void ShareText(const std::string& text);
// What the clipboard holds now ("" when empty or unavailable).
std::string ClipboardText();
}  // namespace Share
