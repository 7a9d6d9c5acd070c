#pragma once
// Sharing plain text where the platform has no share sheet: the text goes to the system
// clipboard, ready to paste, and to one log line. A run without video (headless, nothing
// drawn) keeps the text in a clipboard of its own. Main thread only.

#include <string>

namespace Share {
void ShareText(const std::string& text);
// What the clipboard holds now ("" when empty or unavailable).
std::string ClipboardText();
}  // namespace Share
