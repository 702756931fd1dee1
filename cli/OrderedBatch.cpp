/*
 * Picks a thread count from the CPU affinity mask, or from hardware_concurrency when the mask
 * gives none.
 */
#include "cli/OrderedBatch.h"

#include <sched.h>

#include <algorithm>

namespace cli {

std::size_t BatchThreads(std::size_t cap) {
    std::size_t count = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        count = static_cast<std::size_t>(CPU_COUNT(&set));
    if (count == 0) count = std::thread::hardware_concurrency();
    // A cap of 0 still gives one thread.
    return std::clamp<std::size_t>(count, 1, std::max<std::size_t>(cap, 1));
}

}  // namespace cli
