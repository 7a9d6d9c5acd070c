#pragma once
// Opens an address in the browser or store the platform offers. Headless runs have no
// screen to show a page on: they log the address and open nothing. Main thread only.

#include <string>

namespace OpenURL {
// One log line in either case, with the address.
void Open(const std::string& url);
}  // namespace OpenURL
