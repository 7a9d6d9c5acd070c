#pragma once
// One row of the next-wave panel: the kind's picture, its count line and its health line.

#include "enemies/NextWaveInfo.h"

class GameObject;
class Image;
class Text;

struct NextWaveItem {
    GameObject* goBase = nullptr;
    Image* imgEnemy = nullptr;
    Text* txCount = nullptr;
    Text* txHp = nullptr;

    // Fills the row from `nextWaveInfo` and shows it.
    void ShowItem(const NextWaveInfo& nextWaveInfo);
    void HideItem();
};
