#pragma once
// The number of the failure that an action raises; a test failure, and 0, when
// it raises none.

#include "runtime/failure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace quelmar::testing_support {

inline std::int16_t failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RunFailure& failed) {
        return failed.number;
    }
    ADD_FAILURE() << "no failure raised";
    return 0;
}

} // namespace quelmar::testing_support
