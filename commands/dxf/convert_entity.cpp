#include "commands/dxf/import_convert.h"

#include "library/library.h"

namespace quelmar {

namespace {
// Out of line, so that the converted kinds, nearly every entity, pass through
// ConvertEntity without the frame that the counting by name needs.
[[gnu::noinline]] void countPassedOver(ImportRun& run, const text& name) {
    const auto found = run.tally.passedOver.find(name);
    if (found != run.tally.passedOver.end()) {
        ++found->second;
    } else {
        run.tally.passedOver.emplace(name, 1);
    }
}
// A kind that no converter takes is counted by its name, as the file gives it;
// the ends of sequences, blocks and sections are no entities.
[[gnu::noinline]] void notePassedOver(ImportRun& run, DxfKeyword keyword) {
    if (keyword != DxfKeyword::other || !(run.inBlock || run.amongEntities)) {
        return;
    }
    countPassedOver(run, withoutBlanksAround(text(run.value)));
}
} // namespace

void ConvertEntity(ImportRun& run, DxfKeyword keyword) {
    switch (keyword) {
    case DxfKeyword::line:
        ConvertLine(run);
        break;
    case DxfKeyword::circle:
        ConvertCircle(run);
        break;
    case DxfKeyword::arc:
        ConvertArc(run);
        break;
    case DxfKeyword::textEntity:
        ConvertText(run, TextKind::textEntity);
        break;
    case DxfKeyword::trace:
        ConvertTrace(run);
        break;
    case DxfKeyword::solid:
        ConvertSolid(run);
        break;
    case DxfKeyword::face3d:
        Convert3dFace(run);
        break;
    case DxfKeyword::polyline:
        ConvertPolyline(run);
        break;
    case DxfKeyword::lwpolyline:
        ConvertLwPolyline(run);
        break;
    case DxfKeyword::insert:
        ConvertInsert(run);
        break;
    case DxfKeyword::dimension:
        if (!ConvertDimension(run)) {
            countPassedOver(run, "DIMENSION");
            return;
        }
        break;
    case DxfKeyword::mtext:
        ConvertMtext(run);
        break;
    case DxfKeyword::attrib:
        ConvertText(run, TextKind::attribute);
        break;
    case DxfKeyword::point:
        ConvertPoint(run);
        break;
    case DxfKeyword::ellipse:
        ConvertEllipse(run);
        break;
    case DxfKeyword::spline:
        ConvertSpline(run);
        break;
    case DxfKeyword::hatch:
        ConvertHatch(run);
        break;
    case DxfKeyword::leader:
        ConvertLeader(run);
        break;
    case DxfKeyword::multileader:
        ConvertMultileader(run);
        break;
    default:
        notePassedOver(run, keyword);
        return;
    }
    ++run.tally.converted[static_cast<std::size_t>(keyword)];
}

} // namespace quelmar
