/*
 * Builds one JSON object per event and hands it to Append, which stamps the time and writes it as
 * a line.
 */
#include "platform/Analytics.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Debug.h"
#include "platform/Engine.h"

namespace {

void Append(nlohmann::json line) {
    const std::string path = Analytics::FilePath();
    if (path.empty()) return;
    line["time"] = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line.dump() << '\n';
    // Flushing first brings buffered write errors into the stream state, so the check below
    // catches them as well as a failed open.
    out.flush();
    if (!out) Debug::Log("Analytics : cannot write " + path);
}

}  // namespace

namespace Analytics {

std::string FilePath() {
    const std::string& dir = Engine::config().saveDir;
    return dir.empty() ? std::string() : dir + "/analytics.jsonl";
}

void LogEvent(const std::string& name) {
    Append({{"event", name}});
}

void LogEvent(const std::string& name, const std::string& parameterName, int32_t value) {
    // The doubled inner braces make an object, {"wave":3}; single ones would give the array
    // ["wave",3].
    Append({{"event", name}, {"params", {{parameterName, value}}}});
}

}  // namespace Analytics
