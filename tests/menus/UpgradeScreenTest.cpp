/*
 * Drives the turret and gas upgrade panel end to end: a profile is saved to the store, a scene
 * with the panel is loaded on top of it, and the panel is worked by pointer presses or direct
 * calls. The checks then read the panel's texts and tints, the live profile and the stored keys. A
 * profile has to be saved before the panel is opened, because the scene's own US takes its values
 * from the store. US::ins and MenuUpgMngr::ins change with each load, so they are looked up again
 * and not kept.
 */
#include <array>
#include <string>
#include <vector>

#include "core/Level.h"
#include "menus/MenuTestEngine.h"
#include "menus/MenuUpgMngr.h"
#include "platform/PlayerPrefs.h"
#include "scenes/UpgradePanel.h"

namespace {
using TT = Turret::TurretTypes;

class UpgradeScreen : public MenuTest {
  protected:
    // Raised by the level scene's builder. A reload keeps the scene name, so this count is what
    // reveals it.
    int levelBuilds = 0;

    // A level scene holding the profile, the tables, the running level and the upgrade
    // panel, as the level scene carries them; built as "Level_004".
    void OpenLevelScene() {
        // Has to agree with the scene name: index 3 goes with "Level_004", the scene Play must
        // come back to.
        SaveProfile([](US& us) { us.iLevel = 3; });
        // The builder runs again on each load and counts through `this`, so it may only run while
        // this fixture is alive.
        SceneManager::Register("Level_004", [this] {
            ++levelBuilds;
            GameObject::Create("US")->AddComponent<US>();
            GameObject::Create("TurUpgMngr")->AddComponent<TurUpgMngr>();
            GameObject* canvas = GameObject::CreateUI("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* panel = BuildUpgradePanel(canvas->transform);
            // Connected inside the builder, so that after a reload the new level holds the new
            // panel and not the destroyed one.
            auto* level = GameObject::Create("Level")->AddComponent<Level>();
            level->goMenuUpgrade = panel;
        });
        // A failed ASSERT leaves only this helper and the test carries on, which is why the caller
        // checks Level::ins itself.
        ASSERT_TRUE(SceneManager::LoadSceneNow("Level_004"));
        Step();
    }
    // A scene with just the profile, the tables and the panel, shown and entered.
    void OpenPanel() {
        SceneManager::Register("Upg", [] {
            GameObject::Create("US")->AddComponent<US>();
            GameObject::Create("TurUpgMngr")->AddComponent<TurUpgMngr>();
            GameObject* canvas = GameObject::CreateUI("Canvas");
            canvas->AddComponent<Canvas>();
            BuildUpgradePanel(canvas->transform);
        });
        ASSERT_TRUE(SceneManager::LoadSceneNow("Upg"));
        Step();
        ASSERT_NE(MenuUpgMngr::ins, nullptr);
        MenuUpgMngr::ins->UpdateScr(true);  // entering the screen
    }

    static MenuUpgMngr& M() { return *MenuUpgMngr::ins; }
    // One numbering over both lists: 0 to 6 are turrets, 7 and 8 are gases, so 8 gives gas index
    // 1.
    static Button* Selector(int i) {
        return i < 7 ? M().listImgTurret[static_cast<size_t>(i)]->GetComponent<Button>()
                     : M().listImgGas[static_cast<size_t>(i - 7)]->GetComponent<Button>();
    }
};
}  // namespace

TEST_F(UpgradeScreen, EnteringSelectsTheCheapestTurretUpgrade) {
    struct Case {
        std::array<int32_t, 7> upg;
        TT expected;
        const char* level;
        const char* cost;
    };
    // `upg` holds levels already bought, and the screen shows one more. Gun costs 150, 300 and 600
    // with 0, 1 and 3 bought. In the last row Gun's second level and Tesla's first both cost 300,
    // so a search that let a later equal price win would fail.
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0}, TT::Gun, "1", "150"},
        {{3, 0, 0, 0, 0, 0, 0}, TT::Slow, "1", "175"},    // Gun's fourth costs 600
        {{1, 1, 0, 0, 0, 0, 0}, TT::Plasma, "1", "200"},  // 300, 350, 200
        {{3, 2, 1, 0, 0, 0, 0}, TT::Flame, "1", "225"},
        {{1, 1, 1, 1, 0, 0, 0}, TT::Acid, "1", "250"},
        {{1, 1, 1, 1, 1, 1, 0}, TT::Gun, "2", "300"},  // ties Tesla's 300: the lower kind wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Turret::ToString(c.expected) + " from " + std::to_string(c.upg[0]));
        // The store still holds the previous case's profile, so both lists are replaced whole.
        SaveProfile([&](US& us) {
            us.iTurretLevelUpg.assign(c.upg.begin(), c.upg.end());
            us.iGasLevelUpg = {0, 0};  // gas is never chosen on entry, even when cheaper
        });
        OpenPanel();
        // Moves the selection to a gas first, so the second entry has to drop it and choose again;
        // otherwise the choice made by OpenPanel would be enough to pass.
        M().BtnGasClick(1);
        M().UpdateScr(true);
        EXPECT_EQ(M().typeSel, c.expected);
        EXPECT_EQ(M().iGasNo, -1);
        EXPECT_EQ(M().txLevelCur->text, c.level);
        EXPECT_EQ(M().txUpgradeCost->text, c.cost);
    }
}

TEST_F(UpgradeScreen, ExactPriceBuysOneLevelAndSavesIt) {
    SaveProfile([](US& us) { us.iExp = 150; });
    OpenPanel();
    EXPECT_TRUE(M().btnUpgrade->interactable);
    EXPECT_EQ(M().txUpgrade->text, "Upgrade");
    EXPECT_EQ(M().imgUpgrade->color, Color::white());
    EXPECT_EQ(M().txUserExp->text, "150");

    Press(M().btnUpgrade);
    EXPECT_EQ(US::ins->iExp, 0);
    EXPECT_EQ(US::ins->iTurretLevelUpg[0], 1);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iExp", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iTurretLevelUpg_0", -1), 1);
    // The selection stays and shows the next level's price.
    EXPECT_EQ(M().typeSel, TT::Gun);
    EXPECT_EQ(M().txLevelCur->text, "2");
    EXPECT_EQ(M().txUpgradeCost->text, "300");
    EXPECT_EQ(M().txUserExp->text, "0");
    EXPECT_FALSE(M().btnUpgrade->interactable);
}

TEST_F(UpgradeScreen, OneBelowThePriceLeavesTheButtonDisabledAndTransparent) {
    SaveProfile([](US& us) { us.iExp = 149; });
    OpenPanel();
    EXPECT_FALSE(M().btnUpgrade->interactable);
    EXPECT_EQ(M().txUpgrade->text, "Upgrade Cost");
    EXPECT_EQ(M().imgUpgrade->color, Color(0.5f, 0.5f, 0.5f, 0.0f));
    EXPECT_EQ(M().txUpgradeCost->text, "150");

    // The press tests the disabled button, the direct call tests the handler's own price check;
    // 149 against 150 must fail in both.
    Press(M().btnUpgrade);
    M().BtnUpgUpgradeClick();  // even a call past the disabled button buys nothing
    EXPECT_EQ(US::ins->iExp, 149);
    EXPECT_EQ(US::ins->iTurretLevelUpg[0], 0);
    EXPECT_EQ(M().txLevelCur->text, "1");
}

TEST_F(UpgradeScreen, GasSelectionTintsAndTurretSelectionClearsIt) {
    SaveProfile([](US& us) { us.iExp = 1000; });
    OpenPanel();
    const Color unsel = M().colorUnselected;
    EXPECT_EQ(M().listImgTurret[0]->color, Color::white());
    EXPECT_EQ(M().listImgGas[0]->color, unsel);

    Press(Selector(8));  // acid gas
    EXPECT_EQ(M().iGasNo, 1);
    for (Image* img : M().listImgTurret) EXPECT_EQ(img->color, unsel);
    EXPECT_EQ(M().listImgGas[0]->color, unsel);
    EXPECT_EQ(M().listImgGas[1]->color, Color::white());
    EXPECT_EQ(M().txUpgradeCost->text, "200");
    Press(M().btnUpgrade);
    EXPECT_EQ(US::ins->iGasLevelUpg[1], 1);
    // Gun was selected on entry, so this catches a purchase that is booked to the turret instead
    // of the gas.
    EXPECT_EQ(US::ins->iTurretLevelUpg[0], 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Slot_98_iGasLevelUpg_1", -1), 1);
    EXPECT_EQ(M().txUpgradeCost->text, "400");
    EXPECT_EQ(M().txLevelCur->text, "2");

    Press(Selector(3));  // Flame
    EXPECT_EQ(M().iGasNo, -1);
    EXPECT_EQ(M().typeSel, TT::Flame);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(M().listImgTurret[i]->color, i == 3 ? Color::white() : unsel) << i;
    for (Image* img : M().listImgGas) EXPECT_EQ(img->color, unsel);
}

TEST_F(UpgradeScreen, InformationLinesAsWritten) {
    OpenPanel();
    struct Case {
        int selector;
        const char* line0;
        const char* line1;
    };
    // The order matters for the empty second lines: selector 3 follows one that wrote "Radius
    // +1%", so the old text must be cleared.
    const Case cases[] = {
        {0, "Damage +5%", "Radius +1%"},
        {1, "Effect Time +1%", "Damage +%5,Radius +1%"},
        {2, "Damage +5%", "Radius +1%"},
        {3, "Damage +5%", ""},
        {4, "Effect Time +1%", "Damage +5%"},
        {5, "Damage +5%", "Radius +1%"},
        {6, "Damage +5%", "Radius +1%"},
        {7, "Effect Time +0.1 sec", ""},
        {8, "Damage +5%", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        Press(Selector(c.selector));
        EXPECT_EQ(M().txInfLine0->text, c.line0);
        EXPECT_EQ(M().txInfLine1->text, c.line1);
    }
    // Kinds that are not in the tables leave the selection as it was.
    M().BtnTurrectClick(7);
    M().BtnTurrectClick(-1);
    M().BtnGasClick(2);
    // The loop ended on selector 8, which is gas 1. The calls above use indexes just outside 0 to
    // 6 for turrets and 0 to 1 for gases.
    EXPECT_EQ(M().iGasNo, 1);
    EXPECT_EQ(M().txInfLine0->text, "Damage +5%");
}

TEST_F(UpgradeScreen, VideoButtonOnlyWhileAVideoIsReady) {
    OpenPanel();
    EXPECT_FALSE(Shown(M().btnVideoAds));
    EXPECT_EQ(M().txExpReward->text, "200");

    // Static, so the hooks can use them without a capture.
    static bool ready = true;
    static int shown = 0;
    MenuUpgMngr::hookVideoReady = [] { return ready; };
    MenuUpgMngr::hookShowAds = [] { ++shown; };
    M().UpdateScr(false);
    EXPECT_TRUE(Shown(M().btnVideoAds));
    Press(M().btnVideoAds);
    EXPECT_EQ(shown, 1);
    ready = false;
    // The panel asks the hook during UpdateScr, so a change of `ready` shows only after this call.
    M().UpdateScr(false);
    EXPECT_FALSE(Shown(M().btnVideoAds));
    // The hooks are static and outlive the scene, so they are cleared for the tests that follow.
    MenuUpgMngr::hookVideoReady = nullptr;
    MenuUpgMngr::hookShowAds = nullptr;
}

TEST_F(UpgradeScreen, PlayInALevelSceneReloadsTheSameLevel) {
    OpenLevelScene();
    ASSERT_NE(Level::ins, nullptr);
    EXPECT_EQ(levelBuilds, 1);
    // The level hides its upgrade panel when it starts; the replay path shows it again.
    GameObject* panel = MenuUpgMngr::ins->gameObject;
    EXPECT_FALSE(Shown(panel));
    // The button's path is searched from an active object, so the panel must be on before ButtonAt
    // can find it.
    panel->SetActive(true);
    MenuUpgMngr::ins->UpdateScr(true);

    Press(ButtonAt("MenuUpgrade/Panel/BtnPlay"));
    EXPECT_EQ(levelBuilds, 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name, "Level_004");
    // `panel` belonged to the scene that was replaced, so the new panel is reached through `ins`.
    EXPECT_NE(MenuUpgMngr::ins, nullptr);
    EXPECT_NE(MenuUpgMngr::ins->gameObject, nullptr);
}
