// The profile store's reader on any bytes. It must refuse what is not a store in one safe
// line, never crash, hang or leak, and give back exactly what it read when the store it read
// is written and read again.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "SafeLine.h"
#include "platform/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PrefsFile::Contents read;
    std::string why;
    if (!PrefsFile::Parse(text, read, why)) {
        CheckSafeLine(why);
        return 0;
    }
    const std::string written = PrefsFile::Serialize(read.ints, read.strings);
    PrefsFile::Contents again;
    if (!PrefsFile::Parse(written, again, why) || again.ints != read.ints ||
        again.strings != read.strings)
        std::abort();
    return 0;
}
