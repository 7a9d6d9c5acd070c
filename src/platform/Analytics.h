#pragma once
// The analytics sink: every event is appended as one JSON line to analytics.jsonl in the
// save folder, {"time":<unix seconds>,"event":"<name>"} with "params":{"<name>":<int>} when
// it carries a parameter. A run without a save folder (tests in memory) records nothing.
// Main thread only.

#include <cstdint>
#include <string>

namespace Analytics {
// The standard login event's name.
inline constexpr const char* kEventLogin = "login";

void LogEvent(const std::string& name);
void LogEvent(const std::string& name, const std::string& parameterName, int32_t value);
// The file events go to; empty when there is no save folder.
std::string FilePath();
}  // namespace Analytics
