#include "turrets/SpriteAnim.h"

#include "core/Level.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "turrets/TurretHooks.h"

void SpriteAnim::Awake() {
    TurretHooks::Register();
    spriteRenderer = GetComponent<SpriteRenderer>();
    fSpriteChangeTime = static_cast<float>(listSprite.size()) / fFps;
}

void SpriteAnim::StartGame(bool bOneTimeNew) {
    bOneTime = bOneTimeNew;
    iSprite = 0;
    fSpriteTime = 0.0f;
    // Shown at once: the object may be drawn before its first update.
    if (spriteRenderer && !listSprite.empty()) spriteRenderer->sprite = listSprite[0];
}

void SpriteAnim::Update() {
    if (Level::ins && Level::ins->bPaused) return;
    const auto n = static_cast<int32_t>(listSprite.size());
    if (n == 0) {
        // Nothing to play: a one-time animation would otherwise hold its pool member forever.
        if (bOneTime) gameObject->SetActive(false);
        return;
    }
    fSpriteTime += Time::deltaTime;
    if (fSpriteTime > fSpriteChangeTime) {
        fSpriteTime -= fSpriteChangeTime;
        ++iSprite;
    }
    if (iSprite >= n) {
        iSprite = 0;
        if (bOneTime) {
            gameObject->SetActive(false);
            return;
        }
    }
    if (spriteRenderer) spriteRenderer->sprite = listSprite[static_cast<size_t>(iSprite)];
}
