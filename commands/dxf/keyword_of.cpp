#include "commands/dxf/import_run.h"

namespace quelmar {

namespace {
struct KeywordText {
    std::string_view text;
    DxfKeyword keyword;
};

constexpr KeywordText keywords[] = {
    {"LINE", DxfKeyword::line},         {"CIRCLE", DxfKeyword::circle},
    {"ARC", DxfKeyword::arc},           {"TEXT", DxfKeyword::textEntity},
    {"TRACE", DxfKeyword::trace},       {"SOLID", DxfKeyword::solid},
    {"3DFACE", DxfKeyword::face3d},     {"POLYLINE", DxfKeyword::polyline},
    {"INSERT", DxfKeyword::insert},     {"VERTEX", DxfKeyword::vertex},
    {"SEQEND", DxfKeyword::seqend},     {"BLOCK", DxfKeyword::block},
    {"ENDBLK", DxfKeyword::endblk},     {"ENDSEC", DxfKeyword::endsec},
    {"BLOCKS", DxfKeyword::blocks},     {"ENTITIES", DxfKeyword::entities},
};

constexpr std::size_t shortest = 3;
constexpr std::size_t longest = 8;
} // namespace

DxfKeyword keywordOf(std::string_view line) {
    // Most lines are codes and numbers: the length and the first letter turn
    // them away before any comparison.
    if (line.size() < shortest || line.size() > longest || (line[0] != '3' && (line[0] < 'A' || line[0] > 'Z'))) {
        return DxfKeyword::other;
    }
    for (const KeywordText& k : keywords) {
        if (k.text == line) {
            return k.keyword;
        }
    }
    return DxfKeyword::other;
}

} // namespace quelmar
