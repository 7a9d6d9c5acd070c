#pragma once
// The flow around the rewarded video: offers it on the upgrade screen, credits the reward to
// the profile, and shows a reward or failure panel in place of the upgrade screen. It also
// fetches, once a minute, a percentage from the maker's web server. The first manager
// survives scene loads with its panels; a later copy destroys itself at creation.

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "presentation/MenuAnimCallBack.h"
#include "services/RewardedAdMngrCallback.h"

class MenuAnim;
class Text;

class VideoAdsMngr : public Component, public MenuAnimCallBack, public RewardedAdMngrCallback {
  public:
    static inline VideoAdsMngr* ins = nullptr;
    static constexpr const char* kPercentagePath = "/brakkel/drun_analytics/vantu_google_per.php";

    MenuAnim* menuAnimFailed = nullptr;
    MenuAnim* menuAnimFinished = nullptr;
    Text* txReward = nullptr;
    float fTimeToNextAds = 0.0f;
    Text* txFailedHeader = nullptr;
    Text* txFailedInfo = nullptr;
    int32_t iGoogleRewardedPercentage = 50;
    // Configuration (ServiceSettings): scheme and host of the percentage script; empty
    // fetches nothing.
    std::string sPercentageHost;
    float fPercentageInterval = 60.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool isAdReady();
    void ShowAds();
    void GoogleRewardedClosed(int32_t iTag, bool bRewardUser) override;
    void RewardUser();
    void ShowFailedScr(bool bFailedToLoad);
    void ShowFinishedScr();
    void HideUpgradeScr();
    void ShowUpgradeScr();
    void BtnFailedCloseClick();
    void BtnFinishedCloseClick();
    void CheckVideoAndLoadMainScreen(bool bLoadMainScrAfterAds);
    void LoadMainScr();
    void MenuAnimFinished() override;

    // The percentage in a server answer: a decimal int32 (surrounding blanks allowed) clamped
    // to 0..100. False, leaving `out` alone, for anything else.
    static bool ParsePercentage(const std::string& body, int32_t& out);

  private:
    Routine PercentageRoutine();
};
