/*
 * Creates the service objects on demand and connects the profile's static hooks to the platform.
 * Each object is guarded by its class's instance pointer and each hook by its own emptiness, so a
 * repeated call fills only the gaps.
 */
#include "scenes/ServicesScene.h"

#include "core/US.h"
#include "platform/GameObject.h"
#include "platform/OpenURL.h"
#include "platform/Scene.h"
#include "platform/Share.h"
#include "scenes/ServicePanels.h"
#include "scenes/UiKit.h"
#include "services/AnalyticsMngr.h"
#include "services/RewardedAdMngr.h"
#include "services/VideoAdsMngr.h"

namespace {
// Above the menus, the help and the result screen; below the video itself.
constexpr int kServicesCanvasOrder = 30;
}  // namespace

void RegisterServiceHooks() {
    // Hooks someone else has set (a test's stand-ins) are left alone.
    if (!US::hookShareText)
        US::hookShareText = [](const std::string& text) { Share::ShareText(text); };
    if (!US::hookOpenURL) US::hookOpenURL = [](const std::string& url) { OpenURL::Open(url); };
    if (!US::hookSendDownloadClick)
        US::hookSendDownloadClick = [](const std::string& productId) {
            // The manager is looked up at the click, not when the hook is set, because hooks are
            // installed before it is built. Without a manager the click is dropped.
            if (AnalyticsMngr::Ins) AnalyticsMngr::Ins->SendDownloadClick(productId);
        };
}

void EnsureServices(const ServiceSettings& settings) {
    RegisterServiceHooks();
    if (!AnalyticsMngr::Ins)
        Instantiate([](Transform* parent) {
            GameObject* go = GameObject::Create("AnalyticsMngr", parent);
            go->AddComponent<AnalyticsMngr>();
            return go;
        });
    if (!RewardedAdMngr::ins)
        Instantiate([&settings](Transform* parent) {
            GameObject* go = GameObject::Create("RewardedAdMngr", parent);
            go->AddComponent<RewardedAdMngr>()->sAdUnitId = settings.sAdUnitId;
            return go;
        });
    if (!VideoAdsMngr::ins)
        Instantiate([&settings](Transform* /*parent*/) {
            // The canvas is a root object, so the parent offered by Instantiate goes unused.
            GameObject* canvas = UiKit::MakeCanvas("CanvasVideoAds", kServicesCanvasOrder);
            VideoAdsMngr* mngr = canvas->AddComponent<VideoAdsMngr>();
            mngr->sPercentageHost = settings.sPercentageHost;
            // Comes after the component is added, because the panel builder writes its pointers
            // into the manager.
            BuildServicePanels(mngr, canvas->transform);
            return canvas;
        });
}
