#pragma once
// The four pictures of one moving thing: moving down, left, right and up.

struct Sprite;

struct EnemySpriteSet {
    const Sprite* spriteBottom = nullptr;
    const Sprite* spriteLeft = nullptr;
    const Sprite* spriteRight = nullptr;
    const Sprite* spriteTop = nullptr;
};
