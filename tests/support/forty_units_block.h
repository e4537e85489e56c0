#pragma once
// The block of the tests that were written in engine units at 40 units a
// millimetre on a sheet of 800 x 570 mm, whose whole window is 0, 0, 32000,
// 22800, as scenario scripts written for it say "sheet 800 570 40". The
// programs work at whatever scale the host hands them; these tests pin this one
// so that their engine units stay as written, whatever sheet a new installation
// has.

#include "platform/host/installation.h"

namespace quelmar::testing_support {

inline CommonBlock fortyUnitsBlock() {
    CommonBlock c = newInstallationBlock();
    setSheet(c, 800, 570, 40);
    return c;
}

} // namespace quelmar::testing_support
