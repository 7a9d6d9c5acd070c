// The null platform's mixer: always silent. It opens and closes the mixer only; clips and
// sources (platform/Audio.h) come with the SDL backend.

#include "platform/Audio.h"

namespace Audio {

bool Open(bool /*silent*/) {
    return true;
}

void Close() {}

bool Silent() {
    return true;
}

}  // namespace Audio
