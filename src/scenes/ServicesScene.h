#pragma once
// The services' scene objects: the main-thread dispatcher, the rewarded-video wrapper, the
// video flow with its panels on a canvas of its own, and the analytics manager, plus the
// profile's share and store-link hooks. They survive scene loads, so the builders of the main
// menu and of the level scenes all call this; only the first call builds anything.

#include "services/ServiceSettings.h"

// Builds whatever service is missing into the scene being loaded (or the active scene).
void EnsureServices(const ServiceSettings& settings = ServiceSettings{});

// Points the profile's share, open-address and download-click hooks at the platform's
// services and the analytics manager, each unless it is set already. EnsureServices calls it.
void RegisterServiceHooks();
