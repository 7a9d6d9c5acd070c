#pragma once
// The settings page, over the welcome page of the main menu and over the pause menu of a
// level: music and effects volume sliders, text size 100 / 125 / 150 %, the colour-blind-safe
// palette and reduced flashes. Every change is stored at once (AidSettings).
//
// Mouse and touch: press or drag on a slider, tap a choice. Keyboard: Up and Down move
// between the rows, Left and Right change the row's value, Return switches a toggle, and
// Escape (Back on a phone) closes the page, as does its Close button.

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
struct Sprite;

class MenuSettings : public Component {
  public:
    enum class Rows : int32_t {
        MusicVolume = 0,
        EffectsVolume = 1,
        TextSize = 2,
        ColourSafe = 3,
        ReducedFlashes = 4,
        Close = 5
    };
    static constexpr int32_t iRowCount = 6;

    static inline MenuSettings* ins = nullptr;

    struct Slider {
        Button* btnTrack = nullptr;
        RectTransform* rtFill = nullptr;
        RectTransform* rtKnob = nullptr;
        Text* txValue = nullptr;
        float fWidth = 400.0f;  // track length in canvas units
    };

    // The page; switched on while it is open (scene).
    GameObject* goPage = nullptr;
    Slider sliderMusic;
    Slider sliderEffects;
    std::array<Image*, 3> listImgTextSize{};
    Text* txColourSafe = nullptr;
    Text* txReducedFlashes = nullptr;
    Image* imgColourSafe = nullptr;
    Image* imgReducedFlashes = nullptr;
    // One highlight behind each row, shown on the keyboard's current row (scene).
    std::array<Image*, iRowCount> listImgRow{};
    int32_t iFocus = 0;

    // A choice's picture, plain and chosen, with their tints (stand-ins without the atlas).
    const Sprite* spChoice = nullptr;
    const Sprite* spChoiceOn = nullptr;
    Color colorChoice = Color::white();
    Color colorChoiceOn = Color::white();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Open();
    void Close();
    bool IsOpen() const;

    void SetMusicVolume(int32_t iPercent);
    void SetEffectsVolume(int32_t iPercent);
    void SetTextSize(int32_t iPercent);
    void BtnColourSafeClick();
    void BtnReducedFlashesClick();
    // Writes every control from the current settings.
    void UpdateScr();

  private:
    int32_t iOpenedFrame_ = -1;
    void Step(int32_t iDir);
    void ShowChoice(Image* img, bool bOn) const;
    static void ShowSlider(const Slider& s, int32_t iPercent);
    static int32_t SliderValueAt(const Slider& s, float screenX);
};
