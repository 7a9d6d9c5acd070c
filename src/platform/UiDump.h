#pragma once
// What the canvases show, element by element, for layout checks that read no pixels: the
// tests measure every page at many screen sizes with it, and `--dump-ui` writes it to a file.

#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"

class GameObject;

struct UiElement {
    std::string path;  // object names from the canvas root down, joined by '/'
    std::string kind;  // "button", "text" or "image"
    Rect rect;         // on screen, pixels from the bottom-left corner; a button's hit area
    Rect picture;      // what is drawn there: a button's own rectangle, else `rect`
    // A text's glyphs as drawn (as wide as its widest line); the rectangle when no font is
    // open or nothing is drawn. Equal to `rect` for other kinds.
    Rect ink;
    std::string text;           // a text's own, or the label of a button
    bool interactable = false;  // a button that takes a press now
    bool blocks = false;        // takes presses: a button or an image marked as a target
    bool world = false;         // a press zone of world content (the game adds these)
    int order = 0;              // drawing order: a larger order lies on top
    const GameObject* object = nullptr;
};

namespace UiDump {
// Every shown element of every canvas switched on, in drawing order: elements with an enabled
// image, text or button on an object active in the hierarchy. Then what `worldElements` adds.
std::vector<UiElement> Collect();
// Writes Collect() as a JSON array, one object per line, with the rectangle as
// [x, y, width, height] in pixels and y measured from the top edge (as in a screenshot).
// False, after one log line naming the file, when it cannot be written.
bool Write(const std::string& file);
// Set by game code with press zones that are no canvas element (buttons drawn in the world).
inline std::function<void(std::vector<UiElement>&)> worldElements;
}  // namespace UiDump
