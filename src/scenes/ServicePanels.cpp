/*
 * Builds a reward page and a failure page on the same backing, then hands the pages and their
 * changeable texts to the video manager. Fixed wording is set here, while the texts left empty are
 * for the manager to fill. The close buttons only call back into the manager, so it decides what
 * closing does.
 */
#include "scenes/ServicePanels.h"

#include "platform/GameObject.h"
#include "presentation/MenuAnim.h"
#include "scenes/MenuWidgets.h"
#include "scenes/UiKit.h"
#include "services/VideoAdsMngr.h"

using namespace MenuWidgets;

namespace {

constexpr Color kBlue = Color::Hex(0x2f6f9f);
constexpr Color kGold = Color::Hex(0xf2c14e);
constexpr Color kLabel = Color::Hex(0xa9b6c4);

// A page with its backing box, which takes every press so nothing beneath reacts.
MenuAnim* Panel(const std::string& name, Transform* canvas) {
    MenuAnim* page = AddPage(name, canvas);
    // The panel's sprite lets the page beneath shine through; a solid plate keeps it legible.
    AddImage(name + "Plate", page->transform, "", UiKit::MenuPanelColor(1.0f), kCentre, {0, 0},
             {720, 400});
    // Reaches 20 units past the plate on every side (760 by 440 against 720 by 400), so the plate
    // stays inside the rim of the panel art.
    Image* box = AddImage(name + "Box", page->transform, "ui_panel", UiKit::MenuPanelColor(1.0f),
                          kCentre, {0, 0}, {760, 440});
    box->preserveAspect = false;
    box->raycastTarget = true;
    return page;
}

}  // namespace

void BuildServicePanels(VideoAdsMngr* mngr, Transform* canvas) {
    MenuAnim* finished = Panel("VideoFinished", canvas);
    Transform* f = finished->transform;
    AddText("VideoFinishedTitle", f, "Video Reward", 44, kCentre, {0, 150}, {700, 60})->bold = true;
    AddText("VideoFinishedInfo", f, "Experience earned", 28, kCentre, {0, 70}, {700, 40}, kLabel);
    mngr->txReward = AddText("VideoFinishedReward", f, "", 64, kCentre, {0, -10}, {500, 80}, kGold);
    AddButton(
        "BtnVideoFinishedClose", f, "ui_button", kBlue, kCentre, {0, -140}, {260, 84},
        [mngr] { mngr->BtnFinishedCloseClick(); }, "OK");
    mngr->menuAnimFinished = finished;

    MenuAnim* failed = Panel("VideoFailed", canvas);
    Transform* p = failed->transform;
    mngr->txFailedHeader = AddText("VideoFailedHeader", p, "", 44, kCentre, {0, 150}, {700, 60});
    mngr->txFailedHeader->bold = true;
    // At y 30 and 140 tall it runs from 100 down to -40, between the title's lower edge at 120 and
    // the button's top at -98, which leaves room for several lines.
    mngr->txFailedInfo =
        AddText("VideoFailedInfo", p, "", 28, kCentre, {0, 30}, {660, 140}, kLabel);
    AddButton(
        "BtnVideoFailedClose", p, "ui_button", kBlue, kCentre, {0, -140}, {260, 84},
        [mngr] { mngr->BtnFailedCloseClick(); }, "OK");
    mngr->menuAnimFailed = failed;
}
