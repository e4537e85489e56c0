#include "commands/dxf/import_run.h"

namespace quelmar {

bool ConvertEntity(ImportRun& run, DxfKeyword keyword) {
    switch (keyword) {
    case DxfKeyword::line:
        ConvertLine(run);
        return true;
    case DxfKeyword::circle:
        ConvertCircle(run);
        return true;
    case DxfKeyword::arc:
        ConvertArc(run);
        return true;
    case DxfKeyword::textEntity:
        ConvertText(run);
        return true;
    case DxfKeyword::trace:
        ConvertTrace(run);
        return true;
    case DxfKeyword::solid:
        ConvertSolid(run);
        return true;
    case DxfKeyword::face3d:
        Convert3dFace(run);
        return true;
    case DxfKeyword::polyline:
        ConvertPolyline(run);
        return true;
    case DxfKeyword::insert:
        ConvertInsert(run);
        return true;
    default:
        return false;
    }
}

} // namespace quelmar
