#pragma once
// The targeting overlay: while the player holds Tab, or while the eye button on the play
// screen is switched on, every turret shows its range ring, a badge of its shooting priority
// and a line to each enemy it is aiming at; the main target is framed and its lines stand
// out; every enemy carries a thin bar of the distance it still has to go. Off by default.
//
// Everything drawn comes from pools made with the scene; a shown frame only moves, scales
// and switches them, so it allocates nothing.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Routine.h"

class GameObject;
class Image;
class SpriteRenderer;
struct Sprite;
class Enemy;

class TargetOverlay : public Component {
  public:
    static inline TargetOverlay* ins = nullptr;

    // Holds every drawn piece; active exactly while the overlay is shown (scene).
    GameObject* goRoot = nullptr;
    // One ring and one badge per turret, two lines per turret (a Tesla aims at two), one
    // distance bar (back and fill) per enemy (scene).
    std::vector<SpriteRenderer*> listRing;
    std::vector<SpriteRenderer*> listBadge;
    std::vector<SpriteRenderer*> listLine;
    std::vector<SpriteRenderer*> listBarBack;
    std::vector<SpriteRenderer*> listBarFill;
    SpriteRenderer* srMainTarget = nullptr;
    // Badge pictures by ShootPriority value (scene).
    std::array<const Sprite*, 6> listSpritePriority{};
    // The eye button's pictures for off and on (scene; may be missing).
    Image* imgEyeOff = nullptr;
    Image* imgEyeOn = nullptr;

    // Switched by the eye button; Tab shows the overlay only while held.
    bool bToggled = false;
    bool bShown = false;

    float fBadgeScale = 1.6f;
    float fLineWidth = 0.05f;
    float fLineWidthMain = 0.09f;
    float fBarWidth = 0.56f;
    float fBarHeight = 0.06f;
    Color colorLine = Color::Hex(0xffe27a, 0.85f);
    Color colorLineMain = Color::Hex(0xff4fd8, 0.95f);
    Color colorBarBack = Color(0.0f, 0.0f, 0.0f, 0.6f);
    Color colorBarFill = Color::Hex(0x7fe3ff);

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void BtnOverlayClick();

    // Units an enemy still has to walk to the end of its way, and the whole way's length.
    static float GetDistanceLeft(const Enemy& enemy);
    static float GetWayLength(const Enemy& enemy);

  private:
    size_t iRingsUsed_ = 0, iLinesUsed_ = 0, iBarsUsed_ = 0;
    // Draws after every Update of the frame, so the pieces stand where turrets and enemies
    // stand now rather than one frame behind.
    Routine DrawAfterUpdates();
    void Show(bool bShow);
    void ShowEyeState();
    void Draw();
    void PlaceLine(size_t i, Vector3 from, Vector3 to, bool bMain);
};
