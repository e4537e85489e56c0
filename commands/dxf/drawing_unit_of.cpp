/*
 * Turns an $INSUNITS code into a unit's name and its length in millimetres. Codes 1 to 20 index
 * the table, and 21 stands apart as a computed value.
 */
#include "commands/dxf/import_scan.h"

#include <array>

namespace quelmar {

namespace {
// By $INSUNITS code, from 1; 0 is a drawing without units.
constexpr std::array<DrawingUnit, 20> units = {{
    {"inches", 25.4},
    {"feet", 304.8},
    {"miles", 1609344},
    {"millimetres", 1},
    {"centimetres", 10},
    {"metres", 1000},
    {"kilometres", 1e6},
    {"microinches", 25.4e-6},
    {"mils", 25.4e-3},
    {"yards", 914.4},
    {"angstroms", 1e-7},
    {"nanometres", 1e-6},
    {"microns", 1e-3},
    {"decimetres", 100},
    {"decametres", 1e4},
    {"hectometres", 1e5},
    {"gigametres", 1e12},
    {"astronomical units", 1.495978707e14},
    {"light years", 9.4607304725808e18},
    {"parsecs", 3.0856775814914e19},
}};
// Length 0 marks a drawing without a known unit, so it must be tested before dividing by it.
constexpr DrawingUnit unitless{"unitless", 0};
// 1200/3937 of a metre, about 304.8006 mm against 304.8 for the foot in the table.
constexpr DrawingUnit usSurveyFeet{"US survey feet", 1200.0 / 3937.0 * 1000};
constexpr int usSurveyFeetCode = 21;
} // namespace

DrawingUnit DrawingUnitOf(int code) {
    // Code 1 takes units[0] and code 20 units[19]; 0, negative codes and those above 21 end as
    // unitless.
    if (code >= 1 && code <= static_cast<int>(units.size())) {
        return units[static_cast<std::size_t>(code - 1)];
    }
    return code == usSurveyFeetCode ? usSurveyFeet : unitless;
}

} // namespace quelmar
