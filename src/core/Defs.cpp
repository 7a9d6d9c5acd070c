#include "core/Defs.h"

std::string Defs::GetString000(int32_t i) {
    if (i < 10) return "00" + std::to_string(i);
    if (i < 100) return "0" + std::to_string(i);
    return std::to_string(i);
}
