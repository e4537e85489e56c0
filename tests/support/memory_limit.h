#pragma once
// While a MemoryLimit lives, the process may take only a given number of bytes
// of data memory more than it held when the limit was set: an allocation past
// it fails (std::bad_alloc) instead of growing until the machine runs out. The
// limit is counted from the memory already held, which a sanitizer makes huge.

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace quelmar::testing_support {

class MemoryLimit {
public:
    explicit MemoryLimit(rlim_t moreBytes) {
        getrlimit(RLIMIT_DATA, &saved);
        rlimit limit = saved;
        limit.rlim_cur = dataBytesHeld() + moreBytes;
        if (saved.rlim_max != RLIM_INFINITY && limit.rlim_cur > saved.rlim_max) {
            limit.rlim_cur = saved.rlim_max;
        }
        setrlimit(RLIMIT_DATA, &limit);
    }
    ~MemoryLimit() { setrlimit(RLIMIT_DATA, &saved); }
    MemoryLimit(const MemoryLimit&) = delete;
    MemoryLimit& operator=(const MemoryLimit&) = delete;

private:
    // VmData of /proc/self/status, which the system gives in kilobytes.
    static rlim_t dataBytesHeld() {
        std::ifstream status("/proc/self/status");
        std::string key;
        rlim_t kilobytes = 0;
        while (status >> key) {
            if (key == "VmData:") {
                status >> kilobytes;
                break;
            }
        }
        return kilobytes * 1024;
    }

    rlimit saved{};
};

} // namespace quelmar::testing_support
