#include "platform/window/painting_jobs.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <sched.h>

namespace quelmar {

namespace {
constexpr std::size_t mostThreads = 8;

// The cores this process may run on, which a process held to fewer than the
// machine's (by taskset or a container) is: more threads would only take
// turns on them.
std::size_t coresToRunOn() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<std::size_t>(std::max(1, CPU_COUNT(&set)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}
} // namespace

std::size_t paintingThreadsFor(std::size_t count, std::size_t jobsPerThread) {
    static const std::size_t cores = coresToRunOn();
    return std::max<std::size_t>(
        1, std::min({cores, mostThreads, count / std::max<std::size_t>(1, jobsPerThread)}));
}

void runPaintingJobs(std::size_t count, std::size_t threads,
                     const std::function<void(std::size_t index, std::size_t thread)>& job) {
    std::atomic<std::size_t> next{0};
    const auto work = [&](std::size_t thread) {
        for (std::size_t index = next++; index < count; index = next++) {
            job(index, thread);
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t thread = 1; thread < threads; ++thread) {
            helpers.emplace_back(work, thread);
        }
        work(0);
    }
}

} // namespace quelmar
