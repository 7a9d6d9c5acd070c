/*
 * Edits the values in AidSettings through sliders, choices and the keyboard. Pointer drags and
 * arrow keys end in the same setters, which limit or check the value, save it and call UpdateScr,
 * so the controls are redrawn from the stored settings and hold no values of their own. Open and
 * Close also tell ModalPage when the page takes and gives back the keys, and those two calls must
 * stay paired.
 */
#include "menus/MenuSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AidSettings.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "presentation/ModalPage.h"

namespace {
constexpr int32_t kVolumeStep = 10;

void WritePercent(Text* tx, int32_t v) {
    if (!tx) return;
    char buf[16];
    // The longest int32_t needs 14 bytes here with its suffix and terminator, so the buffer holds
    // any value.
    std::snprintf(buf, sizeof buf, "%d %%", v);
    tx->text = buf;
}
}  // namespace

void MenuSettings::Awake() {
    ins = this;
}

void MenuSettings::OnDestroy() {
    // A scene left with the page open leaves no page holding the keys.
    if (IsOpen()) ModalPage::Closed();
    if (ins == this) ins = nullptr;
}

bool MenuSettings::IsOpen() const {
    return goPage && goPage->activeSelf();
}

void MenuSettings::Open() {
    if (!goPage) return;
    // Reported only when the page was closed, so a second Open in a row is still matched by a
    // single Closed.
    if (!goPage->activeSelf()) ModalPage::Opened();
    goPage->SetActive(true);
    iFocus = 0;
    // The key or press that opened the page is not also one of its own.
    iOpenedFrame_ = static_cast<int32_t>(Time::frameCount);
    UpdateScr();
}

void MenuSettings::Close() {
    // A page already closed returns here, which keeps ModalPage::Closed from being called twice
    // for one opening.
    if (!goPage || !goPage->activeSelf()) return;
    goPage->SetActive(false);
    ModalPage::Closed();
}

void MenuSettings::SetMusicVolume(int32_t iPercent) {
    // Callers may pass values outside the range: a step up from 95 asks for 105 and stores 100.
    AidSettings::iMusicVolume = std::clamp(iPercent, 0, 100);
    AidSettings::Save();
    UpdateScr();
}

void MenuSettings::SetEffectsVolume(int32_t iPercent) {
    AidSettings::iEffectsVolume = std::clamp(iPercent, 0, 100);
    AidSettings::Save();
    UpdateScr();
}

void MenuSettings::SetTextSize(int32_t iPercent) {
    // Only a listed size is accepted; any other value stores nothing and the page is just redrawn.
    for (int32_t t : AidSettings::kTextSizes)
        if (t == iPercent) {
            AidSettings::iTextSize = t;
            AidSettings::Save();
        }
    UpdateScr();
}

void MenuSettings::BtnColourSafeClick() {
    AidSettings::bColourSafe = !AidSettings::bColourSafe;
    AidSettings::Save();
    UpdateScr();
}

void MenuSettings::BtnReducedFlashesClick() {
    AidSettings::bReducedFlashes = !AidSettings::bReducedFlashes;
    AidSettings::Save();
    UpdateScr();
}

void MenuSettings::ShowSlider(const Slider& s, int32_t iPercent) {
    // The fill's width and the knob's offset are the same length: on a 400 unit track, 25 % puts
    // both at 100.
    const float w = s.fWidth * static_cast<float>(iPercent) / 100.0f;
    if (s.rtFill) s.rtFill->sizeDelta.x = w;
    if (s.rtKnob) s.rtKnob->SetAnchoredPosition({w, 0.0f});
    WritePercent(s.txValue, iPercent);
}

int32_t MenuSettings::SliderValueAt(const Slider& s, float screenX) {
    if (!s.btnTrack) return 0;
    const Rect r = static_cast<RectTransform*>(s.btnTrack->transform)->ScreenRect();
    // A track without width would make the division below meaningless, so it reads as 0.
    if (r.width <= 0.0f) return 0;
    // A pointer dragged past either end gives 0 or 100. For a track starting at x 200 and 400
    // wide, a pointer at 300 gives 0.25, so 25.
    const float f = std::clamp((screenX - r.x) / r.width, 0.0f, 1.0f);
    return static_cast<int32_t>(std::lround(f * 100.0f));
}

void MenuSettings::UpdateScr() {
    ShowSlider(sliderMusic, AidSettings::iMusicVolume);
    ShowSlider(sliderEffects, AidSettings::iEffectsVolume);
    // The pictures must be in the same order as AidSettings::kTextSizes, since they are matched by
    // index.
    for (size_t i = 0; i < listImgTextSize.size(); ++i)
        ShowChoice(listImgTextSize[i], AidSettings::kTextSizes[i] == AidSettings::iTextSize);
    if (txColourSafe) txColourSafe->text = AidSettings::bColourSafe ? "On" : "Off";
    if (txReducedFlashes) txReducedFlashes->text = AidSettings::bReducedFlashes ? "On" : "Off";
    ShowChoice(imgColourSafe, AidSettings::bColourSafe);
    ShowChoice(imgReducedFlashes, AidSettings::bReducedFlashes);
    // The highlights are matched to the Rows values by index, so both must keep the same order.
    for (size_t i = 0; i < listImgRow.size(); ++i)
        if (listImgRow[i]) listImgRow[i]->enabled = static_cast<int32_t>(i) == iFocus;
}

void MenuSettings::ShowChoice(Image* img, bool bOn) const {
    if (!img) return;
    img->sprite = bOn ? spChoiceOn : spChoice;
    img->color = bOn ? colorChoiceOn : colorChoice;
}

void MenuSettings::Step(int32_t iDir) {
    switch (static_cast<Rows>(iFocus)) {
        case Rows::MusicVolume:
            SetMusicVolume(AidSettings::iMusicVolume + iDir * kVolumeStep);
            break;
        case Rows::EffectsVolume:
            SetEffectsVolume(AidSettings::iEffectsVolume + iDir * kVolumeStep);
            break;
        case Rows::TextSize: {
            // The search stops at index 2, so a stored size that is not in the list counts as the
            // last one.
            int32_t i = 0;
            while (i < 2 && AidSettings::kTextSizes[i] != AidSettings::iTextSize) ++i;
            // The ends do not wrap: a step left from index 0 stays at 0.
            SetTextSize(AidSettings::kTextSizes[std::clamp(i + iDir, 0, 2)]);
            break;
        }
        case Rows::ColourSafe:
            // A toggle ignores the direction, so Left and Right both flip it.
            BtnColourSafeClick();
            break;
        case Rows::ReducedFlashes:
            BtnReducedFlashesClick();
            break;
        case Rows::Close:
            break;
    }
}

void MenuSettings::Update() {
    if (!IsOpen()) return;
    // A held press on a slider's track follows the pointer, so a drag sets the value.
    Button* held = CanvasInput::PressedButton();
    if (held && held == sliderMusic.btnTrack) {
        const int32_t v = SliderValueAt(sliderMusic, Input::mousePosition().x);
        // Setting only a changed value matters because each set saves, and a press held still
        // would otherwise save every frame.
        if (v != AidSettings::iMusicVolume) SetMusicVolume(v);
    } else if (held && held == sliderEffects.btnTrack) {
        const int32_t v = SliderValueAt(sliderEffects, Input::mousePosition().x);
        if (v != AidSettings::iEffectsVolume) SetEffectsVolume(v);
    }

    // Stands after the slider code, so only the keys wait for the next frame.
    if (static_cast<int32_t>(Time::frameCount) == iOpenedFrame_) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Close();
        // Leaves at once, so other keys pressed in the same frame cannot change settings on a
        // closed page.
        return;
    }
    if (Input::GetKeyDown(KeyCode::Down)) {
        iFocus = (iFocus + 1) % iRowCount;
        UpdateScr();
    }
    if (Input::GetKeyDown(KeyCode::Up)) {
        // Adding iRowCount keeps the remainder from going negative: from row 0, (0 + 6 - 1) % 6
        // gives 5, the Close row.
        iFocus = (iFocus + iRowCount - 1) % iRowCount;
        UpdateScr();
    }
    if (Input::GetKeyDown(KeyCode::Left)) Step(-1);
    if (Input::GetKeyDown(KeyCode::Right)) Step(1);
    if (Input::GetKeyDown(KeyCode::Return)) {
        // On the sliders and the text size, Return does nothing.
        if (static_cast<Rows>(iFocus) == Rows::Close)
            Close();
        else if (static_cast<Rows>(iFocus) == Rows::ColourSafe ||
                 static_cast<Rows>(iFocus) == Rows::ReducedFlashes)
            Step(1);
    }
}
