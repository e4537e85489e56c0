#include "commands/dxf/import_convert.h"

namespace quelmar {

void ConvertEntity(ImportRun& run, DxfKeyword keyword) {
    switch (keyword) {
    case DxfKeyword::line:
        ConvertLine(run);
        return;
    case DxfKeyword::circle:
        ConvertCircle(run);
        return;
    case DxfKeyword::arc:
        ConvertArc(run);
        return;
    case DxfKeyword::textEntity:
        ConvertText(run);
        return;
    case DxfKeyword::trace:
        ConvertTrace(run);
        return;
    case DxfKeyword::solid:
        ConvertSolid(run);
        return;
    case DxfKeyword::face3d:
        Convert3dFace(run);
        return;
    case DxfKeyword::polyline:
        ConvertPolyline(run);
        return;
    case DxfKeyword::lwpolyline:
        ConvertLwPolyline(run);
        return;
    case DxfKeyword::insert:
        ConvertInsert(run);
        return;
    default:
        return;
    }
}

} // namespace quelmar
