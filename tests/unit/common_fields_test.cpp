// Every field of the COMMON block and every drafting setting beside it, by
// name, reaches the three places that take them field by field: the state
// file, the dump and the script's `set` (the entity table through `rowhex`).
// A kind of field that one of them leaves out shows here with the field's name.

#include "platform/host/dump.h"
#include "platform/host/installation.h"
#include "platform/host/script.h"
#include "platform/host/script_session.h"
#include "platform/host/state_file.h"
#include "runtime/number_forms.h"
#include "state/drafting_settings.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::TempRoot;

constexpr int markedRow = 3;

// What a field is set to and how a script's `set` writes it, from the field's
// place in the record: every field gets a value of its own.
struct FieldMark {
    std::string target; // NAME, NAME[i] or NAME[i][j]
    std::string value;
};

template <class Field> FieldMark markField(const char* name, Field& field, int index) {
    const std::string n = name;
    if constexpr (std::is_same_v<Field, int16>) {
        field = static_cast<int16>(1000 + index);
        return {n, std::to_string(field)};
    } else if constexpr (std::is_same_v<Field, real32>) {
        field = static_cast<real32>(index) + 0.25f;
        return {n, std::to_string(index) + ".25"};
    } else if constexpr (std::is_same_v<Field, text>) {
        // Paths must stay within the data root for the state file to take them:
        // a drive letter becomes another, a drive root gets a folder.
        if (field.size() == 1) {
            field = "D";
        } else {
            field += (field.ends_with(':') ? "\\F" : "F") + std::to_string(index);
        }
        return {n, field};
    } else if constexpr (std::is_same_v<Field, Cell>) {
        field[0] = static_cast<std::uint8_t>(index);
        return {n + "[1]", std::to_string(index)};
    } else if constexpr (std::is_same_v<Field, EntityTable>) {
        EntityRow bytes{};
        bytes[1] = {static_cast<std::uint8_t>(index), 0, 0, 0x40};
        field.setRowBytes(markedRow, bytes);
        return {};
    } else {
        const int column = field.columns() > 1 ? 2 : 1;
        field(2, column) = static_cast<std::decay_t<decltype(field(2, column))>>(1000 + index);
        return {n + "[2]" + (field.oneDimensional() ? "" : "[" + std::to_string(column) + "]"),
                std::to_string(1000 + index)};
    }
}

struct MarkedBlock {
    CommonBlock block = newInstallationBlock();
    DraftingSettings drafting;
    std::vector<std::string> names; // the block's fields, then the settings
    std::vector<FieldMark> marks;
};

MarkedBlock everyFieldMarked() {
    MarkedBlock m;
    int index = 0;
    const auto mark = [&](const char* name, auto& field) {
        m.names.emplace_back(name);
        m.marks.push_back(markField(name, field, ++index));
    };
    visitFields(m.block, mark);
    visitSettings(m.drafting, mark);
    return m;
}

// The fields, by name, whose dumped values differ; the entity table by its rows.
std::vector<std::string> differingByName(const nlohmann::json& a, const nlohmann::json& b,
                                         const std::vector<std::string>& names) {
    std::vector<std::string> differing;
    const auto sameIn = [&](const char* part, const std::string& name) {
        return a[part].contains(name) && b[part].contains(name) && a[part][name] == b[part][name];
    };
    for (const std::string& name : names) {
        const bool same = name == "entities"
                              ? a["rows"] == b["rows"] && a["symbols"] == b["symbols"]
                              : sameIn("common", name) || sameIn("drafting", name);
        if (!same) {
            differing.push_back(name);
        }
    }
    return differing;
}

class CommonFieldsTest : public ::testing::Test {
protected:
    TempRoot temp;
    MarkedBlock marked = everyFieldMarked();
    nlohmann::json markedDump = dumpSession(marked.block, marked.drafting);
};

TEST_F(CommonFieldsTest, TheDumpShowsEveryFieldByName) {
    EXPECT_EQ(differingByName(markedDump, dumpSession(newInstallationBlock(), {}), marked.names),
              marked.names)
        << "each marked field must show in the dump with its own value";
}

TEST_F(CommonFieldsTest, TheStateFileKeepsEveryFieldByName) {
    const fs::path file = stateFilePath(temp.root);
    writeStateFile(file, marked.block, {0, 0, 32000, 22800}, marked.drafting);
    CommonBlock read = newInstallationBlock();
    EngineWindow window;
    DraftingSettings drafting;
    readStateFile(file, read, window, drafting);
    EXPECT_EQ(differingByName(markedDump, dumpSession(read, drafting), marked.names),
              std::vector<std::string>{});
}

TEST_F(CommonFieldsTest, AScriptSetsEveryFieldByName) {
    std::string script;
    for (const FieldMark& mark : marked.marks) {
        if (!mark.target.empty()) {
            script += "set " + mark.target + " " + quotedText(mark.value) + "\n";
        }
    }
    const EntityRow& row = marked.block.entities.rowBytes(markedRow);
    std::string hex;
    for (const Cell& cell : row) {
        for (const std::uint8_t byte : cell) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02x", byte);
            hex += digits;
        }
    }
    script = "rowhex " + std::to_string(markedRow) + " " + hex + "\n" + script;
    ScriptOptions options;
    options.dataRoot = temp.root / "root";
    options.dumpFile = temp.root / "dump.json";
    const ScriptOutcome outcome = ScriptSession(parseScript(script), options).run();
    ASSERT_EQ(outcome.status, 0) << outcome.message;
    std::ifstream in(options.dumpFile);
    EXPECT_EQ(differingByName(markedDump, nlohmann::json::parse(in), marked.names),
              std::vector<std::string>{});
}

} // namespace
} // namespace quelmar
