/*
 * Counts screenshots in PlayerPrefs under iScrShotNo, so numbering continues after a restart
 * instead of overwriting earlier files.
 */
#include "core/ScrShoot.h"

#include <string>

#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "platform/ScreenCapture.h"

void ScrShoot::Update() {
    if (!Input::GetKeyDown(KeyCode::S)) return;
    const int32_t n = PlayerPrefs::GetInt("iScrShotNo", 0);
    ScreenCapture::CaptureScreenshot("s_" + std::to_string(n) + ".png");
    PlayerPrefs::SetInt("iScrShotNo", n + 1);
}
