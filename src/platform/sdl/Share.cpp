#include "platform/Share.h"

#include <SDL.h>

#include "platform/Debug.h"

namespace {
// Runs without a video subsystem (headless, nothing drawn) have no system clipboard; the
// text is kept here instead, where a paste in the same run finds it.
std::string gOwnClipboard;
}  // namespace

namespace Share {

void ShareText(const std::string& text) {
    std::string oneLine = text;
    for (char& c : oneLine)
        if (c == '\n') c = ' ';
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        gOwnClipboard = text;
        Debug::Log("Share : " + oneLine);
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Debug::Log(std::string("Share : clipboard unavailable: ") + SDL_GetError());
        Debug::Log("Share : " + oneLine);
        return;
    }
    Debug::Log("Share : copied to the clipboard: " + oneLine);
}

std::string ClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return gOwnClipboard;
    char* s = SDL_GetClipboardText();
    if (!s) return {};
    std::string text = s;
    SDL_free(s);
    return text;
}

}  // namespace Share
