/*
 * Runs the next-wave panel as a loop driven by the end of each slide. ShowMenu copies the entries,
 * and ShowNewList moves one page of them from the list into the rows. MenuAnimFinished then starts
 * the stay after a slide-in or builds the next page after a slide-out, and bMenuVisible tells it
 * which of the two has ended.
 */
#include "enemies/MenuNextWave.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "presentation/MenuAnim.h"

void MenuNextWave::Awake() {
    ins = this;
    // Room for every kind up front: announcing a wave then copies without allocating.
    listNextWaveInfo.reserve(EnemyInfo::iEnemyTypeCount);
    if (menuAnim) menuAnim->gameObject->SetActive(false);
}

void MenuNextWave::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void MenuNextWave::ShowMenu(const std::vector<NextWaveInfo>& listNextWaveInfo_) {
    listNextWaveInfo.assign(listNextWaveInfo_.begin(), listNextWaveInfo_.end());
    ShowNewList();
}

void MenuNextWave::DropEmptyFront() {
    size_t n = 0;
    while (n < listNextWaveInfo.size() && listNextWaveInfo[n].iCount <= 0) ++n;
    listNextWaveInfo.erase(listNextWaveInfo.begin(),
                           listNextWaveInfo.begin() + static_cast<std::ptrdiff_t>(n));
}

void MenuNextWave::ShowNewList() {
    bMenuVisible = false;
    DropEmptyFront();
    if (listNextWaveInfo.empty()) return;
    // Without rows no page would ever consume an entry, and empty pages would slide for ever.
    if (listNextWaveItem.empty()) {
        Debug::Log("MenuNextWave:ShowNewList : no rows to show the wave in");
        listNextWaveInfo.clear();
        return;
    }
    for (NextWaveItem& item : listNextWaveItem) {
        // Repeated for each row because an empty kind may now be in front: counts 3, 0, 2 fill two
        // rows with 3 and 2.
        DropEmptyFront();
        if (listNextWaveInfo.empty()) {
            item.HideItem();
            continue;
        }
        item.ShowItem(listNextWaveInfo.front());
        listNextWaveInfo.erase(listNextWaveInfo.begin());
    }
    bMenuVisible = true;
    if (menuAnim) menuAnim->StartAnim(MenuAnim::MenuAnimTypes::LeftToCenter, this, 2.0f);
}

void MenuNextWave::MenuAnimFinished() {
    if (bMenuVisible)
        StartCoroutine(WaitAndHideMenu());
    else
        ShowNewList();
}

Routine MenuNextWave::WaitAndHideMenu() {
    co_await WaitForSeconds{1.8f};
    // Cleared before the slide-out starts, so that its end leads to the next page and not to
    // another stay.
    bMenuVisible = false;
    if (menuAnim) menuAnim->StartAnim(MenuAnim::MenuAnimTypes::CenterToLeft, this, 1.0f);
}
