#include "core/Defs.h"

std::string Defs::GetString000(int32_t i) {
    // Padding in place: GCC 12 at -O3 misreads "00" + std::string&& as an overlapping copy.
    std::string s = std::to_string(i);
    if (i < 10)
        s.insert(0, 2, '0');
    else if (i < 100)
        s.insert(0, 1, '0');
    return s;
}
