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
// reads LINE or SOLID (a layer, a hatch pattern) starts no entity. Always
// inline, as every entity's keyword is read with it; the length and the first
// character leave at most two keywords to compare.
[[gnu::always_inline]] inline DxfKeyword keywordOfWord(std::string_view line) {
    auto is = [line](const auto& keyword, DxfKeyword found) {
        return isKeyword(line, keyword) ? found : DxfKeyword::other;
    };
    switch (line.size()) {
    case 3:
        return line[0] == 'A' ? is("ARC", DxfKeyword::arc) : is("EOF", DxfKeyword::endOfFile);
    case 4:
        return line[0] == 'L' ? is("LINE", DxfKeyword::line) : is("TEXT", DxfKeyword::textEntity);
    case 5:
        switch (line[0]) {
        case 'T':
            return is("TRACE", DxfKeyword::trace);
        case 'S':
            return is("SOLID", DxfKeyword::solid);
        case 'M':
            return is("MTEXT", DxfKeyword::mtext);
        case 'P':
            return is("POINT", DxfKeyword::point);
        case 'B':
            return is("BLOCK", DxfKeyword::block);
        case 'H':
            return is("HATCH", DxfKeyword::hatch);
        default:
            return DxfKeyword::other;
        }
    case 6:
        switch (line[0]) {
        case 'C':
            return is("CIRCLE", DxfKeyword::circle);
        case '3':
            return is("3DFACE", DxfKeyword::face3d);
        case 'I':
            return is("INSERT", DxfKeyword::insert);
        case 'A':
            return is("ATTRIB", DxfKeyword::attrib);
        case 'V':
            return is("VERTEX", DxfKeyword::vertex);
        case 'S':
            return line[1] == 'E' ? is("SEQEND", DxfKeyword::seqend)
                                  : is("SPLINE", DxfKeyword::spline);
        case 'E':
            return line[4] == 'L' ? is("ENDBLK", DxfKeyword::endblk)
                                  : is("ENDSEC", DxfKeyword::endsec);
        case 'B':
            return is("BLOCKS", DxfKeyword::blocks);
        case 'L':
            return is("LEADER", DxfKeyword::leader);
        default:
            return DxfKeyword::other;
        }
    case 7:
        return line[0] == 'S' ? is("SECTION", DxfKeyword::section)
                              : is("ELLIPSE", DxfKeyword::ellipse);
    case 8:
        return line[0] == 'P' ? is("POLYLINE", DxfKeyword::polyline)
                              : is("ENTITIES", DxfKeyword::entities);
    case 9:
        return is("DIMENSION", DxfKeyword::dimension);
    case 10:
        return is("LWPOLYLINE", DxfKeyword::lwpolyline);
    case 11:
        return is("MULTILEADER", DxfKeyword::multileader);
    default:
        return DxfKeyword::other;
    }
}
// The keyword that a whole line is, or other.
[[gnu::always_inline]] inline DxfKeyword keywordOf(std::string_view line) {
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
