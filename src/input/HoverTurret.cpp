/*
 * Draws the build preview during a turret drag and decides on release whether to ask for a
 * purchase. The input manager drives it: StartGame on the press, UpdatePos at once and on later
 * moves, and UpdatePos with bTouchEnd on release, which ends in DisableAll. Each UpdatePos works
 * out the target cell afresh from the snapped preview position, so the colours shown and the cell
 * bought come from the same test.
 */
#include "input/HoverTurret.h"

#include <cmath>

#include "battlefield/Parcel.h"
#include "battlefield/ParcelMngr.h"
#include "battlefield/ParcelRow.h"
#include "core/AidSettings.h"
#include "input/HoverMenuMngr.h"
#include "input/InputMngr.h"
#include "input/TurretPreInfMngr.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "turrets/TurUpgMngr.h"

// Sets kind, picture and range but no position; the caller must follow with UpdatePos, or the
// preview appears where the last drag left it.
void HoverTurret::StartGame(Turret::TurretTypes newType) {
    if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->ShowMenu(newType);
    gameObject->SetActive(true);
    if (srRow) srRow->gameObject->SetActive(true);
    if (srCol) srCol->gameObject->SetActive(true);
    turretType = newType;
    const auto i = static_cast<size_t>(newType);
    if (spriteRenderer && i < listSprite.size()) spriteRenderer->sprite = listSprite[i];
    if (srTurRadius && TurUpgMngr::ins) {
        // The scale is a diameter: a level 0 radius of 1.5 gives 3.
        const float r = TurUpgMngr::ins->GetRadius(newType, 0);
        srTurRadius->transform->localScale = {2.0f * r, 2.0f * r, 1.0f};
    }
}

void HoverTurret::UpdatePos(float fWorldX, float fWorldY, bool bTouchEnd) {
    // The preview stands half a cell left of and one cell above the pointer, so the finger
    // does not hide it.
    const float px = std::floor(fWorldX - 0.5f) + 0.5f;
    // Both results are cell centres: a pointer at (2.3, 1.2) gives px 1.5 and py 2.5.
    const float py = std::floor(fWorldY) + 1.5f;
    Vector3 p = transform->localPosition;
    transform->localPosition = {px, py, p.z};
    if (srRow) {
        Vector3 r = srRow->transform->localPosition;
        srRow->transform->localPosition = {0.0f, py, r.z};
    }
    if (srCol) {
        Vector3 c = srCol->transform->localPosition;
        srCol->transform->localPosition = {px, 0.0f, c.z};
    }

    bool bFree = false;
    int32_t col = 0, row = 0;
    if (ParcelMngr* pm = ParcelMngr::ins; pm && !pm->listParcelRow.empty()) {
        const auto cols = static_cast<int32_t>(pm->listParcelRow[0]->listParcel.size());
        const auto rows = static_cast<int32_t>(pm->listParcelRow.size());
        // The cell comes from the preview, not the pointer: with 16 columns, px 1.5 gives 1 + 8 =
        // column 9. Outside the grid bFree stays false, so the preview is red.
        col = InputMngr::WorldToCell(px, cols);
        row = InputMngr::WorldToCell(py, rows);
        if (row >= 0 && row <= rows - 1 && col >= 0 && col <= cols - 1) {
            const auto& parcels = pm->listParcelRow[static_cast<size_t>(row)]->listParcel;
            // Column count was taken from row 0, so a shorter row needs its own bound check.
            bFree = static_cast<size_t>(col) < parcels.size() &&
                    parcels[static_cast<size_t>(col)]->state == ParcelMngr::ParcelStates::Empty;
        }
    }

    const AidPalette& palette = AidSettings::Palette();
    const Sprite* bg = bFree ? spriteGreenBg : spriteRedBg;
    Color tint = bFree ? colorGreen : colorRed;
    const Sprite* disc = bFree ? spriteGreenRadius : spriteRedRadius;
    if (!palette.bArtColours) {
        // Green against red is the pair most colour-blind players cannot tell apart: the
        // safe palette tints plain row, column and disc pictures with its own two colours.
        tint = bFree ? palette.colorRangeFree : palette.colorRangeBlocked;
        bg = Sprites::White();
        if (const Sprite* neutral = Sprites::Find("range_disc")) disc = neutral;
    }
    for (SpriteRenderer* sr : {srRow, srCol}) {
        if (!sr) continue;
        sr->sprite = bg;
        sr->color = palette.bArtColours ? tint : Color(tint.r, tint.g, tint.b, 0.3f);
    }
    if (srTurRadius) {
        srTurRadius->sprite = disc;
        srTurRadius->color = tint;
    }
    if (!bTouchEnd) return;
    // col and row are valid indices whenever bFree is true.
    if (bFree && HoverMenuMngr::ins) HoverMenuMngr::ins->BuyNewTurret(turretType, col, row);
    DisableAll();
}

// Leaves the input manager's hoverCurrent alone; callers clear that themselves.
void HoverTurret::DisableAll() {
    if (TurretPreInfMngr::ins) TurretPreInfMngr::ins->HideMenu();
    gameObject->SetActive(false);
    if (srRow) srRow->gameObject->SetActive(false);
    if (srCol) srCol->gameObject->SetActive(false);
}
