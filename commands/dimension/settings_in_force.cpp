/*
 * Copies the dimension settings, line type and pen out of the common block as one value, and
 * writes such a value back.
 */
#include "commands/dimension/measln_state.h"

namespace quelmar {

// The values are matched by position, so their order must follow the members of DimensionSettings.
DimensionSettings settingsInForce(const CommonBlock& c) {
    return {c.dimUnits,     c.dimArrow,    c.dimArrowEnds,  c.dimLeader,    c.dimLeaderExt,
            c.dimLevel,     c.dimDecimals, c.dimTextHeight, c.dimTextWidth, c.dimTextPen,
            c.dimTextSlant, c.dimTextFont, c.lineType,      c.penType};
}

// A setting added to one function must be added here too.
void putSettings(CommonBlock& c, const DimensionSettings& d) {
    c.dimUnits = d.dimUnits;
    c.dimArrow = d.dimArrow;
    c.dimArrowEnds = d.dimArrowEnds;
    c.dimLeader = d.dimLeader;
    c.dimLeaderExt = d.dimLeaderExt;
    c.dimLevel = d.dimLevel;
    c.dimDecimals = d.dimDecimals;
    c.dimTextHeight = d.dimTextHeight;
    c.dimTextWidth = d.dimTextWidth;
    c.dimTextPen = d.dimTextPen;
    c.dimTextSlant = d.dimTextSlant;
    c.dimTextFont = d.dimTextFont;
    c.lineType = d.lineType;
    c.penType = d.penType;
}

} // namespace quelmar
