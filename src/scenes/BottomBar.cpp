#include "scenes/BottomBar.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/ScrMngr.h"
#include "core/US.h"
#include "input/HoverTurret.h"
#include "input/InputMngr.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/ScreenLayout.h"
#include "platform/SpriteRenderer.h"
#include "scenes/TurretLook.h"
#include "scenes/UiKit.h"
#include "turrets/MainTarget.h"
#include "turrets/TurUpgMngr.h"

namespace {

using Types = HoverItem::HoverItemTypes;

// The bar covers the bottom row, which every level keeps blocked. Its press zones reach a
// little into the row above and fill the spacing of the buttons, so on a 1080 px high phone
// each is over 121 px (48 dp) on each side; neighbouring zones touch but never overlap.
constexpr float kBarTopY = -3.86f;
constexpr float kButtonScale = 0.9f;
constexpr float kTurretX0 = -7.4f;
constexpr float kStep = 1.15f;
constexpr float kZoneHalfWidth = kStep * 0.5f;

// Drawing depths relative to the bar object: backing strip, buttons, recharge bars.
constexpr float kStripZ = 0.05f;
// A smaller z lies nearer the viewer, so the recharge bars cover the buttons and the buttons cover
// the strip.
constexpr float kButtonZ = -0.1f;
constexpr float kTimeBarZ = -0.2f;
// The drag preview floats over everything on the field; its bars lie just over the parcels.
constexpr float kPreviewZ = -2.0f;
constexpr float kHighlightZ = 0.5f;

SpriteRenderer* MakeBarButton(Transform* bar, const std::string& name, float x,
                              const std::string& sprite, Color placeholder) {
    SpriteRenderer* sr =
        UiKit::MakeSprite(name, bar, {x, 0.0f, kButtonZ}, sprite, Color::Hex(0xdfe6ee));
    sr->transform->localScale = {kButtonScale, kButtonScale, 1.0f};
    if (!Sprites::Find(sprite)) {
        // Without the art a white plate with a coloured core tells the buttons apart.
        SpriteRenderer* core =
            UiKit::MakeSprite(name + "Core", sr->transform, {0, 0, -0.01f}, "", placeholder);
        // The core is a child of the plate, so the scales multiply to 0.9 * 0.6 = 0.54 and a rim
        // of the plate stays visible.
        core->transform->localScale = {0.6f, 0.6f, 1.0f};
    }
    return sr;
}

// Shows its sprite exactly while another object is on: the dark track of a recharge bar,
// there while the bar is.
class ShownWith : public Component {
  public:
    const GameObject* target = nullptr;
    SpriteRenderer* sr = nullptr;
    void Update() override {
        if (sr && target) sr->enabled = target->activeSelf();
    }
};

// Keeps an object on exactly while another is: the bar's prices (canvas texts) come and go
// with the bar (world content) when the level leaves play or comes back to it.
class ActiveWith : public Component {
  public:
    const GameObject* source = nullptr;
    GameObject* target = nullptr;
    void Update() override {
        if (source && target && target->activeSelf() != source->activeSelf())
            target->SetActive(source->activeSelf());
    }
};

// A recharge bar along the bottom edge of a button, as wide as the button and thick enough to
// see (0.11 units: 6.6 px on a 960x720 screen, more on wider ones), over a dark track. A
// holder sets its length and thickness whatever the size of the bar's picture; the bar
// inside it grows from 0 to 1 as the power recharges.
SpriteRenderer* MakeTimeBar(Transform* bar, const std::string& name, float x, Color placeholder) {
    constexpr float kLength = 0.9f, kThickness = 0.11f;
    const Sprite* art = Sprites::Find("bar_cooldown");
    const float w = art ? art->rect.width / art->pixelsPerUnit : 1.0f;
    const float h = art ? art->rect.height / art->pixelsPerUnit : 1.0f;
    GameObject* holder = GameObject::Create(name + "Holder", bar);
    holder->transform->localPosition = {x - kLength * 0.5f, -0.45f + kThickness * 0.5f + 0.01f,
                                        kTimeBarZ};
    holder->transform->localScale = {kLength / w, kThickness / h, 1.0f};
    SpriteRenderer* track = UiKit::MakeSprite(
        name + "Track", holder->transform, {w * 0.5f, 0, 0.005f}, "", Color::Hex(0x0b1016, 0.85f));
    track->transform->localScale = {w, h, 1.0f};
    SpriteRenderer* sr =
        UiKit::MakeSprite(name, holder->transform, {}, "bar_cooldown", placeholder);
    sr->gameObject->SetActive(false);
    auto* follow = track->gameObject->AddComponent<ShownWith>();
    follow->target = sr->gameObject;
    follow->sr = track;
    track->enabled = false;
    return sr;
}

void AddItem(InputMngr* input, Types type, SpriteRenderer* sr,
             Turret::TurretTypes kind = Turret::TurretTypes::None) {
    HoverItem item;
    item.type = type;
    item.turretType = kind;
    item.spriteRendererButton = sr;
    input->listHoverItems.push_back(item);
}

HoverTurret* BuildPreview() {
    Color tint;
    SpriteRenderer* body =
        UiKit::MakeSprite("HoverTurret", nullptr, {0, 0, kPreviewZ},
                          TurretLook::BodySprite(Turret::TurretTypes::Gun), Color::white());
    auto* ht = body->gameObject->AddComponent<HoverTurret>();
    ht->spriteRenderer = body;
    // Sprites are added in the order of the enum's numbers, so a kind's number is its index in
    // listSprite. Leaving one out would shift all later kinds.
    for (int k = 0; k < TurretLook::kKinds; ++k) {
        auto kind = static_cast<Turret::TurretTypes>(k);
        ht->listSprite.push_back(UiKit::SpriteOr(TurretLook::BodySprite(kind), tint));
    }
    // The gun's picture alone decides this tint, whichever pictures the other kinds have.
    if (!Sprites::Find(TurretLook::BodySprite(Turret::TurretTypes::Gun)))
        body->color = Color::Hex(0xf0f0f0, 0.9f);
    // Behind the body; it moves and hides with the preview.
    ht->srTurRadius = UiKit::MakeSprite("HoverTurRadius", body->transform, {0, 0, 0.01f},
                                        "range_disc_green", Color::white());

    // The row and column highlights have no parent, so unlike the radius disc they do not follow
    // the body by themselves and must be moved separately. Their lengths fit a field of 16 by 10
    // parcels.
    ht->srRow = UiKit::MakeSprite("HoverRow", nullptr, {0, 0, kHighlightZ}, "bar_row_green",
                                  Color::white());
    ht->srRow->transform->localScale = {16.0f, 1.0f, 1.0f};
    ht->srCol = UiKit::MakeSprite("HoverCol", nullptr, {0, 0, kHighlightZ}, "bar_col_green",
                                  Color::white());
    ht->srCol->transform->localScale = {1.0f, 10.0f, 1.0f};

    // If even one of the four pictures is missing, the green and red colours are set for the whole
    // preview. They are mostly transparent, so the field stays visible beneath.
    const bool art = Sprites::Find("bar_row_green") && Sprites::Find("bar_row_red") &&
                     Sprites::Find("range_disc_green") && Sprites::Find("range_disc_red");
    ht->spriteGreenBg = UiKit::SpriteOr("bar_row_green", tint);
    ht->spriteRedBg = UiKit::SpriteOr("bar_row_red", tint);
    ht->spriteGreenRadius = UiKit::SpriteOr("range_disc_green", tint);
    ht->spriteRedRadius = UiKit::SpriteOr("range_disc_red", tint);
    if (!art) {
        ht->colorGreen = Color(0.2f, 0.9f, 0.3f, 0.3f);
        ht->colorRed = Color(0.95f, 0.2f, 0.2f, 0.3f);
    }
    return ht;
}

// The bar's buttons sit on the bottom row's centre line.
constexpr float kBarCentreY = -4.5f;

}  // namespace

void BuildBarPrices(Transform* canvas, InputMngr* input, GameObject* goMenuBottom) {
    auto* follow = GameObject::Create("BarPricesShown")->AddComponent<ActiveWith>();
    follow->source = goMenuBottom;
    follow->target = canvas->gameObject;
    struct Label {
        const HoverItem* item;
        RectTransform* tab;
        Text* text;
    };
    std::vector<Label> labels;
    for (const HoverItem& item : input->listHoverItems) {
        const bool priced = item.type == Types::Turret || item.type == Types::GasSlow ||
                            item.type == Types::GasAcid || item.type == Types::Bomb;
        if (!priced || !item.spriteRendererButton) continue;
        const std::string name = item.spriteRendererButton->gameObject->name;
        Image* tab = UiKit::MakeImage(name + "PriceTab", canvas, {0, 0}, {0.5f, 0.5f}, {0, 0},
                                      {40, 18}, "", Color::Hex(0x0b1016, 0.8f));
        Text* tx = UiKit::MakeText(name + "Price", tab->transform, {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0, 0}, {40, 18}, "", 14);
        tx->color = item.type == Types::Turret ? Color::Hex(0xffd866) : Color::Hex(0x8fd8ff);
        labels.push_back({&item, static_cast<RectTransform*>(tab->transform), tx});
    }
    ScreenLayout::Add(canvas, [labels] {
        // The camera is fitted here too: this may run before the level's first frame fits it.
        if (ScrMngr::ins) ScrMngr::ins->UpdateOrhograpicSize();
        const Camera* cam = Camera::main;
        if (!cam || Screen::height <= 0) return;
        const float unit = 720.0f / static_cast<float>(Screen::height);
        const float ppu =
            (cam->WorldToScreenPoint({1, 0, 0}).x - cam->WorldToScreenPoint({0, 0, 0}).x) * unit;
        TurUpgMngr prices;
        for (const Label& l : labels) {
            const HoverItem& item = *l.item;
            int32_t price = 0;
            switch (item.type) {
                case Types::Turret:
                    price = prices.GetBuyPrice(item.turretType, 0);
                    break;
                case Types::GasSlow:
                    price = US::ins ? US::ins->iGasSlowExp : 0;
                    break;
                case Types::GasAcid:
                    price = US::ins ? US::ins->iGasAcidExp : 0;
                    break;
                default:
                    price = US::ins ? US::ins->iBombExp : 0;
                    break;
            }
            l.text->text = std::to_string(price);
            // A tab 0.62 units wide and 0.26 high just inside the button's top edge.
            const Vector3 at = cam->WorldToScreenPoint(
                {item.spriteRendererButton->transform->position().x, kBarCentreY + 0.3f, 0});
            l.tab->sizeDelta = {0.62f * ppu, 0.26f * ppu};
            l.tab->SetAnchoredPosition({at.x * unit, at.y * unit});
            auto* trt = static_cast<RectTransform*>(l.text->transform);
            trt->sizeDelta = l.tab->sizeDelta;
            l.text->fontSize = std::max(8, static_cast<int>(std::lround(0.2f * ppu)));
        }
    });
}

BottomBarParts BuildBottomBar(GameObject* goMenuBottom) {
    BottomBarParts parts;
    Transform* bar = goMenuBottom->transform;

    SpriteRenderer* strip =
        UiKit::MakeSprite("BarBg", bar, {0, 0, kStripZ}, "bar_bg", Color::Hex(0x1d2733, 0.85f));
    strip->transform->localScale = {20.0f, 1.0f, 1.0f};

    GameObject* inputGo = GameObject::Create("InputMngr");
    auto* input = inputGo->AddComponent<InputMngr>();
    parts.inputMngr = input;
    input->fBottomMenuTopY = kBarTopY;
    input->fBtnHalfWidth = kZoneHalfWidth;

    for (int k = 0; k < TurretLook::kKinds; ++k) {
        auto kind = static_cast<Turret::TurretTypes>(k);
        const std::string name = Turret::ToString(kind);
        SpriteRenderer* sr = MakeBarButton(bar, "BarBtn" + name, kTurretX0 + kStep * k,
                                           "bar_btn_" + name, TurretLook::Placeholder(kind));
        AddItem(input, Types::Turret, sr, kind);
    }

    const float xTarget = 1.0f;
    SpriteRenderer* prev = MakeBarButton(bar, "BarBtnTargetPrev", xTarget, "bar_btn_target_prev",
                                         Color::Hex(0xffb347));
    SpriteRenderer* set = MakeBarButton(bar, "BarBtnTargetSet", xTarget + kStep,
                                        "bar_btn_target_set", Color::Hex(0xff5566));
    SpriteRenderer* next = MakeBarButton(bar, "BarBtnTargetNext", xTarget + 2 * kStep,
                                         "bar_btn_target_next", Color::Hex(0xffb347));
    AddItem(input, Types::TargetPrev, prev);
    AddItem(input, Types::TargetSet, set);
    AddItem(input, Types::TargetNext, next);

    const float xSlow = 4.8f, xAcid = xSlow + kStep, xBomb = xAcid + kStep;
    AddItem(input, Types::GasSlow,
            MakeBarButton(bar, "BarBtnGasSlow", xSlow, "bar_btn_gas_slow", Color::Hex(0x6fc3ff)));
    AddItem(input, Types::GasAcid,
            MakeBarButton(bar, "BarBtnGasAcid", xAcid, "bar_btn_gas_acid", Color::Hex(0x8cd43a)));
    AddItem(input, Types::Bomb,
            MakeBarButton(bar, "BarBtnBomb", xBomb, "bar_btn_bomb", Color::Hex(0xff7a1a)));
    input->srGasSlowTime = MakeTimeBar(bar, "BarGasSlowTime", xSlow, Color::Hex(0x6fc3ff));
    input->srGasAcidTime = MakeTimeBar(bar, "BarGasAcidTime", xAcid, Color::Hex(0x8cd43a));
    input->srBombTime = MakeTimeBar(bar, "BarBombTime", xBomb, Color::Hex(0xff7a1a));

    parts.hoverTurret = BuildPreview();
    input->hoverTurret = parts.hoverTurret;

    SpriteRenderer* marker = UiKit::MakeSprite("MainTarget", nullptr, {0, 0, -1.5f}, "main_target",
                                               Color::Hex(0xff5566));
    marker->enabled = false;
    if (!Sprites::Find("main_target")) marker->transform->localScale = {0.6f, 0.6f, 1.0f};
    auto* mt = marker->gameObject->AddComponent<MainTarget>();
    mt->srBtnTargetPrev = prev;
    mt->srBtnTargetSet = set;
    mt->srBtnTargetNext = next;
    parts.mainTarget = mt;
    return parts;
}
