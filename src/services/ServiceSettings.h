#pragma once
// Configuration of the services: where they reach out to. No keys are built into the code;
// a build or a run fills these in. An empty percentage host fetches nothing (the percentage
// then stays at its default).

#include <string>

struct ServiceSettings {
    std::string sAdUnitId;        // the rewarded-video ad unit; the desktop video needs none
    std::string sPercentageHost;  // scheme and host of the maker's web server, no trailing '/'
};
