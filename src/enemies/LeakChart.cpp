/*
 * Draws the recorded leaks as bars and texts and lets the pointer or the keys pick a wave. All
 * drawing goes through Refresh, which runs when the chart is enabled, when the report's version
 * differs from the one last drawn, and when a wave is selected. Shown turns the selection into the
 * wave to highlight, and SelectAt turns a screen position into an index for SelectWave. Without a
 * report nothing is drawn.
 */
#include "enemies/LeakChart.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/LeakReport.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

void LeakChart::OnEnable() {
    // A choice made during an earlier showing is dropped, so the chart opens on the worst wave
    // again.
    iSelected = -1;
    Refresh();
}

void LeakChart::Update() {
    if (!LeakReport::ins) return;
    // The enemy that costs the last life is recorded after the failure panel has opened.
    if (LeakReport::ins->iVersion != iShownVersion_) Refresh();
    const auto n = static_cast<int32_t>(listBar.size());
    if (n == 0) return;
    if (btnBars && btnBars->pressed()) SelectAt(Input::mousePosition().x);
    if (Input::GetKeyDown(KeyCode::Left)) SelectWave(std::max(Shown(), 1) - 1);
    if (Input::GetKeyDown(KeyCode::Right)) SelectWave(std::min(Shown() + 1, n - 1));
}

int32_t LeakChart::Shown() const {
    if (iSelected >= 0) return iSelected;
    // GetWorstWave gives -1 when no life was lost; index 0 stands in, so the keys and the detail
    // text have a starting point.
    return LeakReport::ins ? std::max(LeakReport::ins->GetWorstWave(), 0) : 0;
}

void LeakChart::SelectWave(int32_t iWave) {
    if (iWave < 0 || iWave >= static_cast<int32_t>(listBar.size())) return;
    iSelected = iWave;
    Refresh();
}

void LeakChart::SelectAt(float fScreenX) {
    const auto n = static_cast<int32_t>(listBar.size());
    if (!btnBars || n == 0) return;
    const Rect r = static_cast<RectTransform*>(btnBars->transform)->ScreenRect();
    if (r.width <= 0.0f) return;
    // With 10 bars and an area 200 wide starting at x = 100, a press at 150 gives 2.5 and so index
    // 2; a press at 300 gives 10, which the clamp brings back to 9.
    const float f = (fScreenX - r.x) / r.width * static_cast<float>(n);
    const int32_t i = std::clamp(static_cast<int32_t>(std::floor(f)), 0, n - 1);
    // A held press comes here every frame, so the chart is redrawn only when the column changes.
    if (i != iSelected) SelectWave(i);
}

void LeakChart::Refresh() {
    const LeakReport* report = LeakReport::ins;
    if (!report) return;
    iShownVersion_ = report->iVersion;
    int32_t most = 1;
    for (size_t i = 0; i < listBar.size(); ++i)
        most = std::max(most, report->GetLivesLost(static_cast<int32_t>(i)));
    const int32_t shown = Shown();
    for (size_t i = 0; i < listBar.size(); ++i) {
        Image* bar = listBar[i];
        if (!bar) continue;
        const int32_t lives = report->GetLivesLost(static_cast<int32_t>(i));
        auto* rt = static_cast<RectTransform*>(bar->transform);
        // At the default heights, 1 life where the worst wave cost 4 gives 22.5; 1 life against 40
        // gives 2.25 and is raised to 3.
        rt->sizeDelta.y = lives > 0
                              ? std::max(fBarHeightMin, fBarHeightMax * static_cast<float>(lives) /
                                                            static_cast<float>(most))
                              : fBarHeightMin;
        if (i < listBarValue.size() && listBarValue[i]) {
            Text* v = listBarValue[i];
            v->text = lives > 0 ? std::to_string(lives) : "";
            static_cast<RectTransform*>(v->transform)
                ->SetAnchoredPosition(
                    {rt->anchoredPosition().x, rt->anchoredPosition().y + rt->sizeDelta.y});
        }
        bar->color = static_cast<int32_t>(i) == shown ? colorBarSelected
                     : lives > 0                      ? colorBar
                                                      : colorBarEmpty;
    }
    if (txWorst) txWorst->text = report->GetWorstWaveLine();
    if (txDetail) txDetail->text = report->GetWaveDetail(shown);
}
