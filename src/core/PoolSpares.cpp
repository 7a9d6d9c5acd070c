/*
 * Has each listed pool build its spare copies, skipping null entries.
 */
#include "core/PoolSpares.h"

#include "core/Pooler.h"

void PoolSpares::Start() {
    for (Pooler* p : pools)
        if (p) p->MakeSpares();
}
