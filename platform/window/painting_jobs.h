#pragma once
// Painting shared among threads: jobs that paint apart areas of one surface,
// each done whole by one thread, the calling thread among them, each thread
// taking the next job when it is done with one. A thread costs tens of
// microseconds to start, so a few jobs go to a thread at the least.

#include <cstddef>
#include <functional>

namespace quelmar {

// How many threads share `count` jobs: no more than the cores, nor than
// eight, nor than one for each `jobsPerThread`.
std::size_t paintingThreadsFor(std::size_t count, std::size_t jobsPerThread);

// Runs job(index, thread) for each index below `count` on `threads` threads;
// `thread` tells which one, below `threads`, for what each keeps of its own.
void runPaintingJobs(std::size_t count, std::size_t threads,
                     const std::function<void(std::size_t index, std::size_t thread)>& job);

} // namespace quelmar
