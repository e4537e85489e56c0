#pragma once
// The lines of a DXF file as the import tells them apart: the keywords that
// start a section, a block or an entity, and the group codes.

#include <cstddef>
#include <cstring>
#include <string_view>

namespace quelmar {

enum class DxfKeyword {
    other,
    line,
    circle,
    arc,
    textEntity,
    trace,
    solid,
    face3d,
    polyline,
    lwpolyline,
    insert,
    dimension,
    mtext,
    attrib,
    point,
    ellipse,
    spline,
    hatch,
    leader,
    multileader,
    vertex,
    seqend,
    block,
    endblk,
    endsec,
    blocks,
    entities,
    section,
    endOfFile,
};

// The first n - 1 characters of a line are the keyword's.
template <std::size_t n> bool isKeyword(std::string_view line, const char (&keyword)[n]) {
    return std::memcmp(line.data(), keyword, n - 1) == 0;
}
// keywordOf for a line of 3 to 11 characters that starts with a capital or 3.
// A line is a keyword only as the value of a group code 0: a value line that
// reads LINE or SOLID (a layer, a hatch pattern) starts no entity. Inline, as
// every entity's keyword is read with it.
inline DxfKeyword keywordOfWord(std::string_view line) {
    switch (line.size()) {
    case 3:
        return isKeyword(line, "ARC")   ? DxfKeyword::arc
               : isKeyword(line, "EOF") ? DxfKeyword::endOfFile
                                        : DxfKeyword::other;
    case 4:
        return isKeyword(line, "LINE")   ? DxfKeyword::line
               : isKeyword(line, "TEXT") ? DxfKeyword::textEntity
                                         : DxfKeyword::other;
    case 5:
        return isKeyword(line, "TRACE")   ? DxfKeyword::trace
               : isKeyword(line, "SOLID") ? DxfKeyword::solid
               : isKeyword(line, "MTEXT") ? DxfKeyword::mtext
               : isKeyword(line, "POINT") ? DxfKeyword::point
               : isKeyword(line, "BLOCK") ? DxfKeyword::block
               : isKeyword(line, "HATCH") ? DxfKeyword::hatch
                                          : DxfKeyword::other;
    case 6:
        return isKeyword(line, "CIRCLE")   ? DxfKeyword::circle
               : isKeyword(line, "3DFACE") ? DxfKeyword::face3d
               : isKeyword(line, "INSERT") ? DxfKeyword::insert
               : isKeyword(line, "ATTRIB") ? DxfKeyword::attrib
               : isKeyword(line, "VERTEX") ? DxfKeyword::vertex
               : isKeyword(line, "SEQEND") ? DxfKeyword::seqend
               : isKeyword(line, "ENDBLK") ? DxfKeyword::endblk
               : isKeyword(line, "ENDSEC") ? DxfKeyword::endsec
               : isKeyword(line, "BLOCKS") ? DxfKeyword::blocks
               : isKeyword(line, "SPLINE") ? DxfKeyword::spline
               : isKeyword(line, "LEADER") ? DxfKeyword::leader
                                           : DxfKeyword::other;
    case 7:
        return isKeyword(line, "SECTION")   ? DxfKeyword::section
               : isKeyword(line, "ELLIPSE") ? DxfKeyword::ellipse
                                            : DxfKeyword::other;
    case 8:
        return isKeyword(line, "POLYLINE")   ? DxfKeyword::polyline
               : isKeyword(line, "ENTITIES") ? DxfKeyword::entities
                                             : DxfKeyword::other;
    case 9:
        return isKeyword(line, "DIMENSION") ? DxfKeyword::dimension : DxfKeyword::other;
    case 10:
        return isKeyword(line, "LWPOLYLINE") ? DxfKeyword::lwpolyline : DxfKeyword::other;
    case 11:
        return isKeyword(line, "MULTILEADER") ? DxfKeyword::multileader : DxfKeyword::other;
    default:
        return DxfKeyword::other;
    }
}
// The keyword that a whole line is, or other.
inline DxfKeyword keywordOf(std::string_view line) {
    // Most lines are codes and numbers: the length and the first character
    // turn them away before any comparison.
    constexpr std::size_t shortest = 3, longest = 11; // EOF, MULTILEADER
    if (line.size() < shortest || line.size() > longest ||
        (line[0] != '3' && (line[0] < 'A' || line[0] > 'Z'))) {
        return DxfKeyword::other;
    }
    return keywordOfWord(line);
}
// A code line as its number: exactly the decimal text of a code, or -1.
inline int codeOf(std::string_view line) {
    constexpr std::size_t longestCode = 4;
    const std::size_t n = line.size();
    if (n == 0 || n > longestCode || (line[0] == '0' && n > 1)) {
        return -1;
    }
    int code = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto digit = static_cast<unsigned>(line[i] - '0');
        if (digit > 9) {
            return -1;
        }
        code = code * 10 + static_cast<int>(digit);
    }
    return code;
}

} // namespace quelmar
