#pragma once
// The one call the running level and its result screen make into a part of the game they do
// not hold: the analytics service, which may be absent (desktop builds without services,
// tests) or stood in for by a test. The hook is never empty: it does nothing until the
// analytics manager installs its own, and the manager puts the no-op back when it goes. A
// hook someone else installed (a test's stand-in) is left alone.
//
// Every other part of the level scene is reached directly through its `ins`, which is the
// presence test for that part.

#include <cstdint>

struct LevelHooks {
    static void NoLevelResult(bool /*isSuccess*/, int32_t /*starCount*/) {}

    // Analytics: AnalyticsMngr::Ins->SendLevelResult(isSuccess, starCount).
    static inline void (*analyticsLevelResult)(bool isSuccess, int32_t starCount) = NoLevelResult;
};
