#pragma once
// The leak report on screen: one bar per wave as tall as the lives that wave cost, the worst
// wave named in one line, and the detail of the chosen wave. The whole chart takes the press
// (columns of many waves are too narrow for a finger): the wave under the pointer is chosen
// at the press and follows the held pointer, or the Left and Right keys step; until then
// the worst wave is the chosen one.

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class Button;
class Image;
class Text;
class RectTransform;

class LeakChart : public Component {
  public:
    // One bar per wave, in wave order; each stands on the chart's base line (scene).
    std::vector<Image*> listBar;
    // The lives of each bar, written just above it (scene; may be empty).
    std::vector<Text*> listBarValue;
    // The press area over the bars; its width is shared out evenly among the waves (scene).
    Button* btnBars = nullptr;
    Text* txWorst = nullptr;
    Text* txDetail = nullptr;
    // Height of the tallest bar, in canvas units.
    float fBarHeightMax = 90.0f;
    float fBarHeightMin = 3.0f;
    Color colorBar = Color::Hex(0xd9534f);
    Color colorBarEmpty = Color::Hex(0x5b6570);
    Color colorBarSelected = Color::Hex(0xf2c14e);
    // Zero-based chosen wave; -1 until the player chooses one.
    int32_t iSelected = -1;

    void OnEnable() override;
    void Update() override;

    void SelectWave(int32_t iWave);
    // Chooses the wave whose column lies under screen x.
    void SelectAt(float fScreenX);
    // Draws the report as it stands now.
    void Refresh();

  private:
    int32_t iShownVersion_ = -1;
    int32_t Shown() const;
};
