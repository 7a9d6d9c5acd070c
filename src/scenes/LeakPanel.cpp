/*
 * Builds the canvas elements of a leak chart and hands them to the LeakChart component on the box.
 * The box is divided from the top into a line for the worst wave, a strip of bars and a block of
 * detail text. The builder is given a wave count and no leak figures, so texts start empty and
 * bars at their least height. The bar lists are filled in wave order: index 0 is wave 1.
 */
#include "scenes/LeakPanel.h"

#include <algorithm>

#include "enemies/LeakChart.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "scenes/UiKit.h"

namespace {
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr float kLineHeight = 34.0f;
constexpr float kDetailHeight = 60.0f;
constexpr Color kChartBack = Color::Hex(0x0e151c, 0.6f);
}  // namespace

LeakChart* BuildLeakChart(const std::string& prefix, Transform* parent, Vector2 pos, Vector2 size,
                          int32_t iWaveCount) {
    GameObject* box = UiKit::MakeRect(prefix, parent, kTop, kTop, pos, size);
    auto* chart = box->AddComponent<LeakChart>();
    chart->txWorst = UiKit::MakeText(prefix + "Worst", box->transform, kTop, kTop, {0, 0},
                                     {size.x, kLineHeight}, "", 22);
    chart->txWorst->color = Color::Hex(0xffd27a);
    // The report's lines are as long as the kinds and roads that leaked: they shrink to stay
    // on their line rather than run over the bars.
    chart->txWorst->minFontSize = 14;

    // The 12 is spacing, 4 units over the strip and 8 under it. A box 300 high leaves 300 - 34 -
    // 60 - 12 = 194 for the strip.
    const float barsHeight = size.y - kLineHeight - kDetailHeight - 12.0f;
    // Room under the bars for the wave numbers and over the tallest one for its count.
    constexpr float kNumbers = 18.0f, kValue = 20.0f;
    // In that strip of 194 a full bar is 150 high: it stands from 20 to 170, and a count of 20 on
    // top still ends inside.
    chart->fBarHeightMax = barsHeight - kNumbers - kValue - 6.0f;
    Image* back = UiKit::MakeImage(prefix + "Bars", box->transform, kTop, kTop,
                                   {0, -kLineHeight - 4.0f}, {size.x, barsHeight}, "", kChartBack);
    chart->btnBars = back->gameObject->AddComponent<Button>();
    // One button spans the strip and the x of the press picks the wave, so thin columns need no
    // buttons of their own.
    chart->btnBars->onClick = [chart] { chart->SelectAt(Input::mousePosition().x); };
    // Without waves there is still one column, as the width is divided by n.
    const int32_t n = std::max(iWaveCount, 1);
    const float column = size.x / static_cast<float>(n);
    const float barWidth = std::clamp(column * 0.7f, 2.0f, 40.0f);
    for (int32_t i = 0; i < n; ++i) {
        const std::string name = prefix + "Wave" + std::to_string(i + 1);
        const float x = -size.x * 0.5f + column * (static_cast<float>(i) + 0.5f);
        GameObject* col =
            UiKit::MakeRect(name, back->transform, kBottom, kBottom, {x, 0}, {column, barsHeight});
        Image* bar =
            UiKit::MakeImage(name + "Bar", col->transform, kBottom, kBottom, {0, kNumbers + 2.0f},
                             {barWidth, chart->fBarHeightMin}, "", chart->colorBarEmpty);
        chart->listBar.push_back(bar);
        Text* value = UiKit::MakeText(name + "Value", col->transform, kBottom, kBottom,
                                      {0, kNumbers + 2.0f}, {column + 8.0f, kValue}, "", 16);
        chart->listBarValue.push_back(value);
        // Numbers under narrow columns would run into each other: then every fifth.
        if (column >= 22.0f || i == 0 || (i + 1) % 5 == 0)
            UiKit::MakeText(name + "No", col->transform, kBottom, kBottom, {0, 0},
                            {std::max(column, 24.0f), kNumbers}, std::to_string(i + 1), 14)
                ->color = Color::Hex(0x8fa0b0);
    }
    chart->txDetail = UiKit::MakeText(prefix + "Detail", box->transform, kBottom, kBottom, {0, 0},
                                      {size.x, kDetailHeight}, "", 20);
    chart->txDetail->minFontSize = 14;
    return chart;
}
