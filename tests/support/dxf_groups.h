#pragma once
// A DXF text read back as (code, value) groups, with its sections and their
// entities, for checking what the export wrote.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace quelmar::testing_support {

struct DxfGroup {
    int code = 0;
    std::string value;
};

// Lines end in CR LF; a code line holds the code right-justified in three characters.
inline std::vector<DxfGroup> dxfGroups(const std::string& dxf) {
    std::vector<DxfGroup> groups;
    std::size_t at = 0;
    auto nextLine = [&](std::string& line) {
        const std::size_t end = dxf.find("\r\n", at);
        if (end == std::string::npos) {
            return false;
        }
        line = dxf.substr(at, end - at);
        at = end + 2;
        return true;
    };
    std::string code, value;
    while (nextLine(code) && nextLine(value)) {
        EXPECT_EQ(code.size(), 3u) << "code line \"" << code << "\"";
        groups.push_back({std::atoi(code.c_str()), value});
    }
    EXPECT_EQ(at, dxf.size()) << "the text does not end with a whole group";
    return groups;
}

// An entity (or table entry): its type and its groups after the type.
struct DxfEntity {
    std::string type;
    std::vector<DxfGroup> groups;

    std::optional<std::string> value(int code, int occurrence = 0) const {
        for (const DxfGroup& g : groups) {
            if (g.code == code && occurrence-- == 0) {
                return g.value;
            }
        }
        return std::nullopt;
    }
    double number(int code, int occurrence = 0) const {
        const auto v = value(code, occurrence);
        EXPECT_TRUE(v.has_value()) << type << " has no group " << code;
        return v ? std::strtod(v->c_str(), nullptr) : 0;
    }
    std::vector<int> codes() const {
        std::vector<int> all;
        for (const DxfGroup& g : groups) {
            all.push_back(g.code);
        }
        return all;
    }
};

// The entities between "0 SECTION / 2 name" and its ENDSEC, each started by a
// group 0.
inline std::vector<DxfEntity> dxfSection(const std::string& dxf, const std::string& name) {
    const std::vector<DxfGroup> groups = dxfGroups(dxf);
    std::vector<DxfEntity> entities;
    bool inside = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const DxfGroup& g = groups[i];
        if (!inside) {
            inside = g.code == 2 && g.value == name && i > 0 && groups[i - 1].value == "SECTION";
            continue;
        }
        if (g.code == 0 && g.value == "ENDSEC") {
            return entities;
        }
        if (g.code == 0) {
            entities.push_back({g.value, {}});
        } else if (!entities.empty()) {
            entities.back().groups.push_back(g);
        }
    }
    ADD_FAILURE() << "no section " << name;
    return entities;
}

// The value of a header variable's group.
inline std::optional<std::string> dxfHeaderValue(const std::string& dxf, const std::string& name,
                                                 int code) {
    const std::vector<DxfGroup> groups = dxfGroups(dxf);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].code == 9 && groups[i].value == name) {
            for (std::size_t j = i + 1;
                 j < groups.size() && groups[j].code != 9 && groups[j].code != 0; ++j) {
                if (groups[j].code == code) {
                    return groups[j].value;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace quelmar::testing_support
