// SDL's own heap blocks go through here, so a test of steady frames sees what the renderer,
// the mixer and the event queue allocate, not only what C++ code asks of operator new.

#include <SDL.h>

#include <atomic>
#include <cstdlib>

#include "platform/Backend.h"

namespace {

std::atomic<size_t> gBlocks{0};

void* Malloc(size_t size) {
    gBlocks.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void* Calloc(size_t n, size_t size) {
    gBlocks.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(n, size);
}

void* Realloc(void* p, size_t size) {
    gBlocks.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, size);
}

void Free(void* p) {
    std::free(p);
}

// Before main, so that it is the first call into SDL, as SDL asks. The functions are the C
// library's own, so a block SDL had made before would still be freed correctly.
[[maybe_unused]] const bool gInstalled = SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free) == 0;

}  // namespace

size_t Backend::LibraryAllocations() {
    return gBlocks.load(std::memory_order_relaxed);
}
