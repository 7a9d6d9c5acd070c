/*
 * Turns game results and advert or download actions into analytics events. The first manager to
 * wake installs ReportLevelResult as the level-result hook, so a finished level reaches
 * SendLevelResult without knowing this class. OnDestroy withdraws the hook again.
 */
#include "services/AnalyticsMngr.h"

#include "core/Defs.h"
#include "core/LevelHooks.h"
#include "core/US.h"
#include "platform/Analytics.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {
void ReportLevelResult(bool isSuccess, int32_t starCount) {
    if (AnalyticsMngr::Ins) AnalyticsMngr::Ins->SendLevelResult(isSuccess, starCount);
}
}  // namespace

void AnalyticsMngr::Awake() {
    // Detached first, so that the object does not depend on a parent belonging to the scene.
    transform->SetParent(nullptr);
    if (Ins && Ins != this) {
        DestroyImmediate(gameObject);
        return;
    }
    Ins = this;
    DontDestroyOnLoad(gameObject);
    // A hook someone else has set (a test's stand-in) is left alone.
    if (LevelHooks::analyticsLevelResult == LevelHooks::NoLevelResult)
        LevelHooks::analyticsLevelResult = ReportLevelResult;
}

void AnalyticsMngr::OnDestroy() {
    // A rejected copy also ends up here; returning early keeps it from clearing the first
    // manager's Ins and hook.
    if (Ins != this) return;
    Ins = nullptr;
    if (LevelHooks::analyticsLevelResult == ReportLevelResult)
        LevelHooks::analyticsLevelResult = LevelHooks::NoLevelResult;
}

void AnalyticsMngr::Start() {
    Analytics::LogEvent(Analytics::kEventLogin);
}

std::string AnalyticsMngr::LevelResultEventName(bool isSuccess) {
    if (!US::ins) return {};
    const US& us = *US::ins;
    // The parts must stay in this order, since the joined name itself identifies the result.
    return US::ToString(us.gameType) + "_" + US::ToString(us.levelDifficulty) + "_" +
           (isSuccess ? "S_" : "F_") + Defs::GetString000(us.iLevel);
}

void AnalyticsMngr::SendLevelResult(bool isSuccess, int32_t starCount) {
    if (!US::ins) {
        Debug::Log("AnalyticsMngr:SendLevelResult : no profile");
        return;
    }
    // The -1 keeps a loss distinct from a win reported with 0 stars.
    Analytics::LogEvent(LevelResultEventName(isSuccess), "fr_star", isSuccess ? starCount : -1);
}

void AnalyticsMngr::SendVideoReward() {
    Analytics::LogEvent("fr_reward", "reward", 1);
}

void AnalyticsMngr::SendVideoRewardFailed() {
    Analytics::LogEvent("fr_reward_failed", "reward_failed", 1);
}

void AnalyticsMngr::SendDownloadClick(const std::string& productId) {
    Analytics::LogEvent("fr_download_link", productId, 1);
}
