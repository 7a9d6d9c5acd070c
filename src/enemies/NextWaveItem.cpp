/*
 * Fills one row of the next-wave panel from an entry and switches the row on or off, passing over
 * parts the row does not have.
 */
#include "enemies/NextWaveItem.h"

#include <cstdio>

#include "enemies/MenuNextWave.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"

void NextWaveItem::ShowItem(const NextWaveInfo& nextWaveInfo) {
    auto k = static_cast<size_t>(nextWaveInfo.enemyType);
    // A kind without a picture in the panel's list leaves the row's previous picture in place.
    if (imgEnemy && MenuNextWave::ins && k < MenuNextWave::ins->listSpriteEnemy.size())
        imgEnemy->sprite = MenuNextWave::ins->listSpriteEnemy[k];
    char buf[32];
    if (txCount) {
        std::snprintf(buf, sizeof buf, "Count : %d", nextWaveInfo.iCount);
        txCount->text.assign(buf);
    }
    if (txHp) {
        std::snprintf(buf, sizeof buf, "T.HP:%d", nextWaveInfo.iTotalHp);
        txHp->text.assign(buf);
    }
    if (goBase) goBase->SetActive(true);
}

void NextWaveItem::HideItem() {
    if (goBase) goBase->SetActive(false);
}
