/*
 * Lays out the upgrade page and hands its changing widgets to a MenuUpgMngr on the page's root.
 * The manager is created first because the button handlers capture it, and its pointers are filled
 * in as the widgets are built. Presses go straight to the manager's click methods, with the turret
 * or gas index where one is needed. The numbers written here are only starting texts.
 */
#include "scenes/UpgradePanel.h"

#include <array>
#include <string>

#include "menus/MenuUpgMngr.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "presentation/MenuAnim.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"

using namespace MenuWidgets;

namespace {
constexpr Color kGreen = Color::Hex(0x3f9a4a);
constexpr Color kGrey = Color::Hex(0x4a4f55);
constexpr Color kBlue = Color::Hex(0x2f6f9f);
constexpr Color kGold = Color::Hex(0xf2c14e);

// Each name serves three purposes: the label under the button, the end of its sprite name
// (upg_turret_Gun) and part of its object name. Its position is the index passed to
// BtnTurrectClick, so reordering the list changes what a press selects.
constexpr std::array<const char*, 7> kTurretNames = {"Gun",  "Slow",   "Plasma", "Flame",
                                                     "Acid", "Rocket", "Tesla"};
constexpr std::array<const char*, 2> kGasNames = {"Slow Gas", "Acid Gas"};
}  // namespace

GameObject* BuildUpgradePanel(Transform* canvas) {
    MenuAnim* anim = AddPage("MenuUpgrade", canvas);
    GameObject* panel = anim->gameObject;
    // The manager's instance is set here, before any widget pointer below is filled in, so nothing
    // may redraw through it until the builder has finished.
    auto* mngr = panel->AddComponent<MenuUpgMngr>();
    Transform* root = panel->transform;

    Image* imgBox =
        AddImage("Panel", root, "ui_panel", UiKit::kMenuPanel, kCentre, {0, 0}, {1120, 640});
    // The backing must fill the whole 1120 x 640 box, whatever the shape of its art.
    imgBox->preserveAspect = false;
    Transform* box = imgBox->transform;
    AddText("Title", box, "Upgrades", 48, kTop, {0, -50}, {600, 70})->bold = true;

    // The player's experience, top right of the panel.
    AddImage("ExpIcon", box, "icon_exp", kGold, kTopRight, {-230, -50}, {48, 48});
    mngr->txUserExp = AddText("UserExp", box, "0", 36, kTopRight, {-120, -50}, {160, 56}, kGold);
    mngr->txUserExp->alignment = TextAnchor::MiddleLeft;

    // Selector row: seven turret kinds, then the two gas kinds after a gap, centred in the
    // panel and clear of its corner brackets.
    constexpr float kCell = 106.0f;
    constexpr float kGasGap = 40.0f;
    // Names a little narrower than their cells: enlarged, "Slow Gas" and "Acid Gas" would
    // otherwise run into one another.
    constexpr float kNameWidth = kCell - 10.0f;
    // Nine cells have eight steps between the first and last centres, plus the gap: -(848 + 40) /
    // 2 = -444. The turrets then run from -444 to 192 and the gases stand at 338 and 444, so the
    // row is symmetric about 0. Adding a kind means changing the 8.
    const float x0 = -(8.0f * kCell + kGasGap) * 0.5f;
    for (size_t i = 0; i < kTurretNames.size(); ++i) {
        const std::string type = kTurretNames[i];
        const float x = x0 + static_cast<float>(i) * kCell;
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        Button* btn =
            AddButton("Sel" + type, box, "upg_turret_" + type, kBlue, kCentre, {x, 150}, {96, 96},
                      [mngr, i] { mngr->BtnTurrectClick(static_cast<int32_t>(i)); });
        btn->gameObject->GetComponent<Image>()->preserveAspect = true;
        // Pushed in loop order, so that a position in listImgTurret equals the index its button
        // sends.
        mngr->listImgTurret.push_back(btn->gameObject->GetComponent<Image>());
        AddText("Name", box, type, 18, kCentre, {x, 86}, {kNameWidth, 28});
    }
    for (size_t g = 0; g < kGasNames.size(); ++g) {
        // Gas cells continue the turret numbering: gas 0 is cell 7, at -444 + 742 + 40 = 338.
        const float x = x0 + static_cast<float>(kTurretNames.size() + g) * kCell + kGasGap;
        Button* btn = AddButton("SelGas" + std::to_string(g), box, "upg_gas_" + std::to_string(g),
                                kGreen, kCentre, {x, 150}, {96, 96},
                                [mngr, g] { mngr->BtnGasClick(static_cast<int32_t>(g)); });
        btn->gameObject->GetComponent<Image>()->preserveAspect = true;
        // Assigned by index rather than pushed, so listImgGas must already have room for both
        // gases.
        mngr->listImgGas[g] = btn->gameObject->GetComponent<Image>();
        AddText("Name", box, kGasNames[g], 18, kCentre, {x, 86}, {kNameWidth, 28});
    }

    // What one more level brings, left.
    AddText("LevelLabel", box, "Level", 32, kCentre, {-318, 10}, {160, 60})->alignment =
        TextAnchor::MiddleRight;
    // The label is right-aligned and the number left-aligned, so they meet at a fixed gap and the
    // number grows to the right. With centred boxes, the label ends at -238 and the number starts
    // at -230.
    mngr->txLevelCur = AddText("LevelCur", box, "1", 44, kCentre, {-170, 10}, {120, 60}, kGold);
    mngr->txLevelCur->alignment = TextAnchor::MiddleLeft;
    mngr->txInfLine0 = AddText("InfLine0", box, "", 28, kCentre, {-230, -50}, {460, 44});
    mngr->txInfLine1 = AddText("InfLine1", box, "", 28, kCentre, {-230, -95}, {460, 44});

    // The upgrade button, right: its green image turns fully transparent when the upgrade
    // cannot be paid, uncovering the grey backing beneath.
    AddImage("UpgradeBack", box, "ui_button_disabled", kGrey, kCentre, {280, -10}, {280, 84})
        ->preserveAspect = false;
    // Shares its position and size with the grey backing; the two must be moved or resized
    // together, or the backing would show around the edge.
    mngr->btnUpgrade = AddButton("BtnUpgrade", box, "ui_button_green", kGreen, kCentre, {280, -10},
                                 {280, 84}, [mngr] { mngr->BtnUpgUpgradeClick(); });
    mngr->imgUpgrade = mngr->btnUpgrade->gameObject->GetComponent<Image>();
    mngr->btnUpgrade->clickFeedback = false;  // the upgrade bought sounds instead
    mngr->txUpgrade =
        AddText("Label", mngr->btnUpgrade->transform, "Upgrade", 32, kCentre, {0, 0}, {280, 84});
    mngr->txUpgrade->bold = true;
    // The cost icon and text hang on the box, not on the button, so fading or moving the button
    // does not affect them.
    AddImage("CostIcon", box, "icon_exp", kGold, kCentre, {242, -90}, {40, 40});
    mngr->txUpgradeCost =
        AddText("UpgradeCost", box, "0", 32, kCentre, {338, -90}, {140, 48}, kGold);
    mngr->txUpgradeCost->alignment = TextAnchor::MiddleLeft;

    // Bottom row: the rewarded video (shown only while one is ready) and play.
    mngr->btnVideoAds = AddButton("BtnVideoAds", box, "ui_button", kBlue, kCentre, {-280, -230},
                                  {300, 90}, [mngr] { mngr->BtnShowVideoAdsClick(); });
    // The icon, plus sign and reward are children of the video button, so they appear and
    // disappear together with it.
    Transform* video = mngr->btnVideoAds->transform;
    AddImage("VideoIcon", video, "icon_video", Color::white(), kCentre, {-95, 0}, {56, 56});
    AddText("Plus", video, "+", 32, kCentre, {-35, 0}, {30, 50}, kGold);
    // The amount really granted is the profile's iExpAdReward, added in VideoAdsMngr::RewardUser;
    // this text has to be kept in step with it through txExpReward.
    mngr->txExpReward = AddText("ExpReward", video, "200", 32, kCentre, {35, 0}, {100, 50}, kGold);
    AddImage("ExpIcon", video, "icon_exp", kGold, kCentre, {105, 0}, {40, 40});

    AddButton(
        "BtnPlay", box, "ui_button_green", kGreen, kCentre, {280, -230}, {300, 90},
        [mngr] { mngr->BtnUpgPlayClick(); }, "Play", 36);
    return panel;
}
