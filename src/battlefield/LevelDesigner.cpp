/*
 * Copies the running level into the preference store as numbered entries and rebuilds it from
 * them. SaveState walks the grid and gives the turrets it finds consecutive numbers. LoadState
 * reads the numbers back from 0 until a check value of 0, and tests each entry against the present
 * grid before placing anything. Both build their key names by hand from sKey, so a name changed in
 * one must change in the other. LoadState goes through turrets first, then waves, then coins and
 * experience, and a refused part does not stop the ones after it.
 */
#include "battlefield/LevelDesigner.h"

#include <cstddef>
#include <cstdint>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/ParcelRow.h"
#include "core/Level.h"
#include "enemies/WaveMngr.h"
#include "input/HoverMenuMngr.h"
#include "input/InputMngr.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "turrets/Turret.h"

namespace {

// These three bounds guard the casts from stored integers to enums in LoadState. They must grow
// with the enums and upgrade levels, or LoadState will skip saved turrets that use the new values.
constexpr int32_t kTurretKinds = 7;   // Gun .. Tesla
constexpr int32_t kTurretLevels = 3;  // in-level upgrade levels 0 .. 2
constexpr int32_t kPriorities = 6;    // FirstContact .. Weakest

std::string N(int32_t n) {
    return std::to_string(n);
}

// The parcel at row y, index x of the grid; nullptr outside it.
Parcel* GridParcel(int32_t x, int32_t y) {
    // Each row is measured by its own length, so rows may differ in width. A null result can also
    // mean a missing manager, a null row or a null entry in the row; LoadState treats them alike.
    ParcelMngr* pm = ParcelMngr::ins;
    if (!pm || y < 0 || static_cast<size_t>(y) >= pm->listParcelRow.size()) return nullptr;
    ParcelRow* row = pm->listParcelRow[static_cast<size_t>(y)];
    if (!row || x < 0 || static_cast<size_t>(x) >= row->listParcel.size()) return nullptr;
    return row->listParcel[static_cast<size_t>(x)];
}

}  // namespace

void LevelDesigner::Awake() {
    ins = this;
}

// The comparison matters when another copy has registered itself before this one is destroyed: the
// newer pointer then stays.
void LevelDesigner::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void LevelDesigner::SaveState() {
    Level* level = Level::ins;
    if (!level) return;
    // Without a wave manager 0 is stored, which makes LoadState drop no waves.
    PlayerPrefs::SetInt(sKey + "wave_no", WaveMngr::ins ? WaveMngr::ins->iWaveNo : 0);
    PlayerPrefs::SetInt(sKey + "iCoin", level->iCoin);
    PlayerPrefs::SetInt(sKey + "iExp", level->iExp);

    // Counts turrets, not cells, so the numbers have no gaps. LoadState stops at the first gap and
    // would lose whatever came after it.
    int32_t n = 0;
    if (ParcelMngr* pm = ParcelMngr::ins) {
        for (size_t y = 0; y < pm->listParcelRow.size(); ++y) {
            ParcelRow* row = pm->listParcelRow[y];
            if (!row) continue;
            for (size_t x = 0; x < row->listParcel.size(); ++x) {
                Parcel* parcel = row->listParcel[x];
                Turret* t = parcel ? parcel->turret : nullptr;
                if (!t) continue;
                Debug::Log("load " + N(n));
                const std::string tur = sKey + "tur_" + N(n);
                PlayerPrefs::SetInt(sKey + "iTurretCheck_" + N(n), 1);
                PlayerPrefs::SetInt(tur + "iLevel", t->iLevel);
                PlayerPrefs::SetInt(tur + "shootPriority", static_cast<int32_t>(t->shootPriority));
                PlayerPrefs::SetInt(tur + "turretType", static_cast<int32_t>(t->turretType));
                PlayerPrefs::SetInt(tur + "parcel_x", static_cast<int32_t>(x));
                PlayerPrefs::SetInt(tur + "parcel_y", static_cast<int32_t>(y));
                n += 1;
            }
        }
    }
    // Ends the list. If an earlier snapshot held five turrets and this one holds three, entry 3
    // still has its old data, and this 0 keeps LoadState from reading it. With no turrets at all,
    // entry 0 gets the 0.
    PlayerPrefs::SetInt(sKey + "iTurretCheck_" + N(n), 0);
}

void LevelDesigner::LoadState() {
    Level* level = Level::ins;
    if (!level) return;
    const int32_t w = PlayerPrefs::GetInt(sKey + "wave_no", 0);
    const int32_t coin = PlayerPrefs::GetInt(sKey + "iCoin", 0);
    const int32_t exp = PlayerPrefs::GetInt(sKey + "iExp", 0);

    // The loop has no upper limit of its own; a check value that was never stored reads as 0 and
    // ends it.
    for (int32_t n = 0;; ++n) {
        const int32_t check = PlayerPrefs::GetInt(sKey + "iTurretCheck_" + N(n), 0);
        Debug::Log("load " + N(n) + " check : " + N(check));
        if (check == 0) break;
        const std::string tur = sKey + "tur_" + N(n);
        const int32_t iLevel = PlayerPrefs::GetInt(tur + "iLevel", 0);
        const int32_t priority = PlayerPrefs::GetInt(tur + "shootPriority", 0);
        const int32_t kind = PlayerPrefs::GetInt(tur + "turretType", 0);
        const int32_t x = PlayerPrefs::GetInt(tur + "parcel_x", 0);
        const int32_t y = PlayerPrefs::GetInt(tur + "parcel_y", 0);

        // A snapshot from another level, or an edited store, may name what cannot stand here;
        // such a turret is left out rather than placed over a road or another turret.
        const std::string where = "LevelDesigner:LoadState : turret " + N(n) + " ";
        // Tested while still a plain integer, before the cast to the enum further down. The
        // continue drops just this turret and the next number is still read.
        if (kind < 0 || kind >= kTurretKinds) {
            Debug::Log(where + "has no kind " + N(kind) + ", skipped");
            continue;
        }
        if (iLevel < 0 || iLevel >= kTurretLevels || priority < 0 || priority >= kPriorities) {
            Debug::Log(where + "has level " + N(iLevel) + " and priority " + N(priority) +
                       ", skipped");
            continue;
        }
        Parcel* parcel = GridParcel(x, y);
        if (!parcel) {
            Debug::Log(where + "stands outside the grid at " + N(x) + "," + N(y) + ", skipped");
            continue;
        }
        // This also catches two entries naming the same cell, or a second load into the same
        // level: the first turret placed marks the parcel, and the later one is skipped.
        if (parcel->state != ParcelMngr::ParcelStates::Empty || parcel->turret) {
            Debug::Log(where + "stands on a parcel that is not empty at " + N(x) + "," + N(y) +
                       ", skipped");
            continue;
        }
        GameObject* go = HoverMenuMngr::ins ? HoverMenuMngr::ins->GetTurretGo(
                                                  static_cast<Turret::TurretTypes>(kind), x, y)
                                            : nullptr;
        Turret* t = go ? go->GetComponent<Turret>() : nullptr;
        if (!t) {
            Debug::Log(where + "found no turret to place, skipped");
            continue;
        }
        t->StartGame(iLevel);
        t->shootPriority = static_cast<Turret::ShootPriority>(priority);
        t->Activate();
        // The parcel is marked only once a turret has really been obtained, so a failed entry
        // leaves its cell Empty. Both fields are set because the occupancy test above reads both,
        // and SaveState finds turrets through the pointer.
        parcel->turret = t;
        parcel->state = ParcelMngr::ParcelStates::Turret;
    }

    if (WaveMngr* wm = WaveMngr::ins) {
        const auto left = static_cast<int32_t>(wm->listWave.size());
        // A count equal to the list's size is accepted and empties the list. A refused count
        // leaves list and counter untouched, while the turrets stay placed and coins and
        // experience are still restored.
        if (w < 0 || w > left) {
            Debug::Log("LevelDesigner:LoadState : wave_no " + N(w) + " but " + N(left) +
                       " waves left, waves kept");
        } else {
            // The wave that was current when saving counts as played. With 3 stored and ten waves
            // listed, the first three go, seven remain and the counter shows 4.
            for (int32_t i = 0; i < w; ++i) wm->listWave.erase(wm->listWave.begin());
            wm->iWaveNo = w + 1;
            // A snapshot of the last wave leaves no wave to come; the counter stays on the
            // last one rather than reading past the total.
            if (wm->iWaveNo > wm->iWaveTotalCount) {
                Debug::Log("LevelDesigner:LoadState : wave " + N(wm->iWaveNo) + " past the " +
                           N(wm->iWaveTotalCount) + " waves of the level");
                wm->iWaveNo = wm->iWaveTotalCount;
            }
            wm->UpdateWaveText();
        }
    }

    // Set after the turrets are placed, so the saved amounts have the last word.
    level->SetCoin(coin);
    level->SetExp(exp);
    // Nothing counts toward the new values, so the buttons learn what is affordable here.
    if (HoverMenuMngr::ins) HoverMenuMngr::ins->UpdateMenuButtons();
    if (InputMngr::ins) InputMngr::ins->UpdateMenuButtons();
}

// Touches only the level's state and pause flag, so it works equally after LoadState or on a level
// as it was first loaded.
void LevelDesigner::StartGame() {
    Level* level = Level::ins;
    if (!level) return;
    level->ChangeLevelState(Level::LevelStates::Game);
    level->bPaused = false;
}
