/*
 * Polls the store for a failed write, shows the panel once for fShowSec seconds and hides it
 * again. One instance lives on across scenes; a second one destroys itself.
 */
#include "core/SaveNotice.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"

void SaveNotice::Awake() {
    if (ins && ins != this) {
        Destroy(gameObject);
        return;
    }
    ins = this;
    DontDestroyOnLoad(gameObject);
    if (goPanel) goPanel->SetActive(false);
}

void SaveNotice::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void SaveNotice::Update() {
    if (!bShown && PlayerPrefs::LastWriteFailed()) {
        // Once a run: a disk that stays full would otherwise bring it back at every change.
        bShown = true;
        fSecRem = fShowSec;
        if (txNotice) txNotice->text = kText;
        if (goPanel) goPanel->SetActive(true);
        return;
    }
    if (fSecRem <= 0.0f) return;
    // Unscaled time keeps the countdown in real seconds when the game runs at double speed.
    fSecRem -= Time::unscaledDeltaTime;
    if (fSecRem <= 0.0f && goPanel) goPanel->SetActive(false);
}
