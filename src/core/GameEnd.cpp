/*
 * Turns the lives, experience and coins left at the end of a level into points and stars, stores
 * the result in the profile and plays the result panels one after another. StartGame does the
 * scoring and saving in one go, and it must set the star thresholds and the three remaining
 * amounts before UpdateScrTexts, which works everything out again from those fields. The panels
 * then run as a chain: MenuAnimFinished advances iAnimNo and starts a coroutine, which waits and
 * launches the panel at that index.
 */
#include "core/GameEnd.h"

#include <algorithm>
#include <string>

#include "core/LevelHooks.h"
#include "core/US.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "presentation/MenuAnim.h"

namespace {
// Sums in 64 bits so that a hand-edited level with huge totals narrows instead of overflowing.
int32_t Narrow(int64_t v) {
    // Clamps rather than wraps: 3000000000 becomes 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
void SetText(Text* tx, const std::string& s) {
    if (tx) tx->text = s;
}
void SetShown(GameObject* go, bool show) {
    if (go) go->SetActive(show);
}
// For 3 and 100 this gives "3x100 = 300". The cast widens the product before it is formed, so
// Narrow sees the true value.
std::string ProductLine(int32_t n, int32_t mult) {
    return std::to_string(n) + "x" + std::to_string(mult) + " = " +
           std::to_string(Narrow(static_cast<int64_t>(n) * mult));
}
}  // namespace

int32_t GameEnd::GetTotalPoint(int32_t iL, int32_t iE, int32_t iC) const {
    return Narrow(static_cast<int64_t>(iL) * iLifeMult + static_cast<int64_t>(iE) * iExpMult +
                  static_cast<int64_t>(iC) * iCoinMult);
}

int32_t GameEnd::GetTotalPointWithoutMult(int32_t iL, int32_t iE, int32_t iC) const {
    // Despite its name the weighted sum is what callers expect.
    return GetTotalPoint(iL, iE, iC);
}

// Tests from the highest threshold down, so a total equal to a threshold earns that star. With all
// three at 0, as in SingleLife, any total of 0 or more gives three.
int32_t GameEnd::GetStarCount(int32_t iP) const {
    if (iP >= iStarThreePoint) return 3;
    if (iP >= iStarTwoPoint) return 2;
    if (iP >= iStarOnePoint) return 1;
    return 0;
}

void GameEnd::StartGame(int32_t iLifeTotal, int32_t iLifeRem, int32_t iExpTotal, int32_t iExpRem,
                        int32_t iCoinRem) {
    US* us = US::ins;
    SetShown(goBtnRate, us && us->iLevel > 2);

    // Three stars need every life and nine tenths of the level's experience; two allow a
    // fifth of the lives lost, one three fifths and half the experience.
    const int64_t E = static_cast<int64_t>(iExpTotal) * iExpMult;
    // The number of lives each step down may cost, at least 1. With 20 lives it is 4, so the
    // thresholds count 8, 16 and 20 lives; with 4 lives it is 1, and they count 1, 3 and 4. Coins
    // are in no threshold, though they do add to the total.
    const int64_t a = iLifeTotal >= 5 ? iLifeTotal / 5 : 1;
    // Multiplying before dividing keeps precision: for E = 155, 5 * E / 10 gives 77, while
    // dividing first would give 75.
    iStarOnePoint = Narrow(iLifeMult * (iLifeTotal - 3 * a) + (5 * E) / 10);
    iStarTwoPoint = Narrow(iLifeMult * (iLifeTotal - a) + (9 * E) / 10);
    iStarThreePoint = Narrow(static_cast<int64_t>(iLifeMult) * iLifeTotal + (9 * E) / 10);
    iLife = iLifeRem;
    iExp = iExpRem;
    iCoin = iCoinRem;

    if (us && us->gameType == US::GameTypes::SingleLife) {
        // Surviving with the one life is the whole achievement.
        iStarOnePoint = iStarTwoPoint = iStarThreePoint = 0;
        SetText(txStarPointOne, "");
        SetText(txStarPointTwo, "");
        SetText(txStarPointThree, "");
    } else {
        SetText(txStarPointOne, std::to_string(iStarOnePoint));
        SetText(txStarPointTwo, std::to_string(iStarTwoPoint));
        SetText(txStarPointThree, std::to_string(iStarThreePoint));
    }

    iTotalPoint = GetTotalPoint(iLifeRem, iExpRem, iCoinRem);
    const int32_t iStars = GetStarCount(iTotalPoint);

    if (us) {
        LevelSaveObj lso = us->GetLeveSaveObjCurrentLevel();
        const int32_t best = std::max(lso.iStarCount, iStars);
        const auto d = static_cast<size_t>(us->levelDifficulty);
        // Adds only the improvement, so replaying a level does not count its stars twice: from 2
        // to 3 adds 1, and a worse replay adds 0. It has to run before lso.iStarCount is
        // overwritten with best.
        if (d < us->iTotalStarCount.size())
            us->iTotalStarCount[d] += best - lso.iStarCount;
        else
            Debug::Log("GameEnd:StartGame : no star total for difficulty " +
                       US::ToString(us->levelDifficulty));
        us->iExp += iExpRem;
        // Rounds down to a multiple of 50, so 137 gives 100 and anything below 50 gives 0. The
        // stored reward is only ever raised here.
        const int32_t iReward = (iExpRem / 50) * 50;
        if (iReward > us->iExpAdReward) us->iExpAdReward = iReward;
        lso.iStarCount = best;
        us->SaveLevelSaveObj(&lso);

        if (us->iLevel == us->iLevelUserMax) LevelHooks::analyticsLevelResult(iLifeRem > 0, best);

        // From here on the current level is the next one, so the same getter now fetches the
        // record to unlock. The finished level must be saved and compared with iLevelUserMax
        // before this step.
        us->iLevel += 1;
        LevelSaveObj next = us->GetLeveSaveObjCurrentLevel();
        next.bLocked = false;
        us->SaveLevelSaveObj(&next);
        us->SaveSettings();
    } else {
        Debug::Log("GameEnd:StartGame : no profile, the result is not stored");
    }

    UpdateScrTexts();

    for (MenuAnim* m : listMenuAnim)
        if (m) m->gameObject->SetActive(false);
    // MenuAnimFinished adds one first, so -1 makes the chain begin at panel 0.
    iAnimNo = -1;
    MenuAnimFinished();
}

void GameEnd::UpdateScrTexts() {
    const int32_t iPoint = GetTotalPoint(iLife, iExp, iCoin);
    const int32_t iStars = GetStarCount(iPoint);
    SetText(txTotal, "Total : " + std::to_string(iPoint));
    SetText(txLife, ProductLine(iLife, iLifeMult));
    SetText(txExp, ProductLine(iExp, iExpMult));
    SetText(txCoin, ProductLine(iCoin, iCoinMult));

    // The lit pictures add up, and each has a Dis counterpart shown exactly when it is not. Two
    // stars light the first two and show the third's Dis picture.
    SetShown(goImgOneStar, iStars >= 1);
    SetShown(goImgTwoStar, iStars >= 2);
    SetShown(goImgThreeStar, iStars >= 3);
    SetShown(goImgOneStarDis, iStars < 1);
    SetShown(goImgTwoStarDis, iStars < 2);
    SetShown(goImgThreeStarDis, iStars < 3);
}

// Past the last panel no coroutine is started, which ends the chain; an empty list ends it at
// once.
void GameEnd::MenuAnimFinished() {
    iAnimNo += 1;
    if (iAnimNo >= 0 && iAnimNo < static_cast<int32_t>(listMenuAnim.size()))
        StartCoroutine(WaitAndStartAnim());
}

Routine GameEnd::WaitAndStartAnim() {
    co_await WaitForSeconds{0.5f};
    const auto n = static_cast<int32_t>(listMenuAnim.size());
    // Checked again because iAnimNo is a shared field that may have changed during the wait.
    if (iAnimNo < 0 || iAnimNo >= n) co_return;
    MenuAnim* m = listMenuAnim[static_cast<size_t>(iAnimNo)];
    if (!m) {
        // A missing panel would stall the sequence; skip it and go on with the next.
        Debug::Log("GameEnd:WaitAndStartAnim : no panel at " + std::to_string(iAnimNo));
        MenuAnimFinished();
        co_return;
    }
    // The last two panels drop from the top and the earlier ones come from the right: of five, 0
    // to 2 from the right, 3 and 4 from the top. n is signed, so with a single panel n - 2 is -1
    // and that panel counts as one of the last.
    const auto type = iAnimNo < n - 2 ? MenuAnim::MenuAnimTypes::RightToCenter
                                      : MenuAnim::MenuAnimTypes::TopToCenter;
    // The coroutine ends here; the next panel starts only when MenuAnimFinished is called again on
    // this object, which is passed along.
    m->StartAnim(type, this, 0.2f);
}

void GameEnd::BtnRateClick() {
    if (US::ins) US::ins->OpenRatePage();
}

void GameEnd::Share() {
    if (US::ins) US::ins->Share(iTotalPoint, US::ins->iLevel);
}
