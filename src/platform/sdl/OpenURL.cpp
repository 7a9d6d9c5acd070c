/*
 * Passes a URL to SDL to open, or in a headless run just logs it; each call leaves exactly one log
 * line.
 */
#include "platform/OpenURL.h"

#include <SDL.h>

#include "platform/Debug.h"
#include "platform/Engine.h"

namespace OpenURL {

void Open(const std::string& url) {
    if (Engine::config().headless) {
        Debug::Log("OpenURL : " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Debug::Log("OpenURL : cannot open " + url + ": " + SDL_GetError());
        return;
    }
    Debug::Log("OpenURL : " + url);
}

}  // namespace OpenURL
