// The import on several cores writes what the import on one core writes: the
// same drawing files, directory and symbol files byte for byte, and the same
// prompts and messages in the same order. Each file is imported on one core
// and again on 2, 4 and 8, with slices of the file's own size and with slices
// of a few bytes, which put a split point inside nearly every entity's pairs,
// between an INSERT and its ATTRIBs and SEQEND, and between a POLYLINE and
// its VERTEXes.

#include "tests/support/shared_material.h"
#include "tests/unit/dxf_test_session.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::DxfSession;

// A piece of DXF written as printf writes it.
template <class... Values> void add(std::string& out, const char* format, Values... values) {
    char piece[512];
    const int n = std::snprintf(piece, sizeof piece, format, values...);
    out.append(piece, static_cast<std::size_t>(n));
}

std::string manyLines(int count) {
    std::mt19937 random(7);
    auto at = [&](unsigned range) { return static_cast<double>(random() % (range * 100)) / 100.0; };
    std::string out = "  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < count; ++i) {
        add(out,
            "  0\nLINE\n  8\n%d\n 62\n%d\n 10\n%.4f\n 20\n%.4f\n 30\n0.0\n 11\n%.4f\n 21\n%.4f\n",
            1 + i % 15, 1 + i % 8, at(1000), at(700), at(1000), at(700));
    }
    return out + "  0\nENDSEC\n  0\nEOF\n";
}

// Blocks before the entities, each of a few kinds; among the entities every
// kind the import converts, inserts with attributes, polylines, entities that
// lack groups and keep them from the previous one of their kind, a polyline
// longer than a part, texts past the rows of a part, and an OBJECTS section
// after the entities.
std::string blocksAndInserts(int entities) {
    std::mt19937 random(11);
    auto at = [&](unsigned range) { return static_cast<double>(random() % (range * 100)) / 100.0; };
    std::string out = "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n4\n  0\nENDSEC\n";
    out += "  0\nSECTION\n  2\nBLOCKS\n";
    for (int b = 0; b < 60; ++b) {
        add(out, "  0\nBLOCK\n  8\n0\n  2\nB%d\n 70\n2\n 10\n0.0\n 20\n0.0\n", b);
        add(out, "  0\nLINE\n  8\nWALLS\n 10\n%.2f\n 20\n%.2f\n 11\n%.2f\n 21\n%.2f\n", at(10),
            at(10), at(10), at(10));
        add(out, "  0\nCIRCLE\n  8\n2\n 10\n%.2f\n 20\n%.2f\n 40\n%.2f\n", at(10), at(10),
            1 + at(3));
        add(out, "  0\nATTDEF\n  8\n0\n  1\nX\n  2\nTAG\n 10\n0\n 20\n0\n 40\n1\n");
        out += "  0\nENDBLK\n  8\n0\n";
    }
    out += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < entities; ++i) {
        switch (i % 12) {
        case 0:
            add(out, "  0\nINSERT\n  8\n%d\n 66\n1\n  2\nB%d\n 10\n%.2f\n 20\n%.2f\n 50\n%.1f\n",
                1 + i % 15, i % 60, at(900), at(600), at(360));
            add(out, "  0\nATTRIB\n  8\n1\n 10\n%.2f\n 20\n%.2f\n 40\n2.5\n  1\nV%d\n  2\nTAG\n",
                at(900), at(600), i);
            add(out, "  0\nATTRIB\n  8\n1\n 10\n%.2f\n 20\n%.2f\n  1\nHIDDEN\n 70\n1\n", at(900),
                at(600));
            out += "  0\nSEQEND\n  8\n1\n";
            break;
        case 1:
            add(out, "  0\nLINE\n  8\nRED\n 10\n%.3f\n 20\n%.3f\n 11\n%.3f\n 21\n%.3f\n", at(900),
                at(600), at(900), at(600));
            break;
        case 2: // keeps the end of the line before
            add(out, "  0\nLINE\n  8\n3\n 10\n%.3f\n 20\n%.3f\n", at(900), at(600));
            break;
        case 3:
            add(out, "  0\nARC\n  8\n4\n 10\n%.2f\n 20\n%.2f\n 40\n%.2f\n 50\n%.1f\n 51\n%.1f\n",
                at(900), at(600), 1 + at(20), at(360), at(360));
            break;
        case 4: // keeps the height and the string of the text before
            add(out, "  0\nTEXT\n  8\n5\n 10\n%.2f\n 20\n%.2f\n", at(900), at(600));
            break;
        case 5:
            add(out, "  0\nTEXT\n  8\n5\n 10\n%.2f\n 20\n%.2f\n 40\n%.1f\n  1\nROOM %d\n", at(900),
                at(600), 1 + at(4), i);
            break;
        case 6:
            add(out, "  0\nPOLYLINE\n  8\n6\n 66\n1\n 70\n1\n");
            for (int v = 0; v < 4; ++v) {
                add(out, "  0\nVERTEX\n  8\n6\n 10\n%.2f\n 20\n%.2f\n 42\n%.2f\n", at(900), at(600),
                    v == 1 ? 0.4 : 0.0);
            }
            out += "  0\nSEQEND\n  8\n6\n";
            break;
        case 7:
            add(out,
                "  0\nLWPOLYLINE\n  8\n7\n 90\n3\n 70\n0\n 10\n%.2f\n 20\n%.2f\n 10\n%.2f\n"
                " 20\n%.2f\n 42\n0.5\n 10\n%.2f\n 20\n%.2f\n",
                at(900), at(600), at(900), at(600), at(900), at(600));
            break;
        case 8:
            add(out, "  0\nMTEXT\n  8\n8\n 10\n%.2f\n 20\n%.2f\n 40\n2.0\n  1\nONE\\PTWO %d\n",
                at(900), at(600), i);
            break;
        case 9:
            add(out,
                "  0\nSOLID\n  8\n9\n 10\n1\n 20\n1\n 11\n%.2f\n 21\n2\n 12\n1\n 22\n%.2f\n"
                " 13\n3\n 23\n3\n",
                at(50), at(50));
            break;
        case 10:
            add(out, "  0\nCIRCLE\n  8\n10\n 10\n%.2f\n 20\n%.2f\n 40\n%.2f\n", at(900), at(600),
                1 + at(9));
            break;
        default:
            add(out, "  0\nWIPEOUT\n  8\n11\n 10\n%.2f\n 20\n%.2f\n", at(900), at(600));
            break;
        }
    }
    // A polyline of more segments than a part holds, and texts that pass the
    // rows of a part.
    out += "  0\nPOLYLINE\n  8\n1\n 66\n1\n 70\n0\n";
    for (int v = 0; v < 6500; ++v) {
        add(out, "  0\nVERTEX\n  8\n1\n 10\n%d.5\n 20\n%d.25\n", v % 1000, v % 700);
    }
    out += "  0\nSEQEND\n";
    for (int t = 0; t < 3000; ++t) {
        add(out, "  0\nTEXT\n  8\n2\n 10\n%d\n 20\n%d\n 40\n2.5\n  1\nA TEXT OF SOME LENGTH %d\n",
            t % 900, t % 600, t);
    }
    out += "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n  0\nLAYOUT\n"
           "  5\nD\n  0\nENDSEC\n  0\nEOF\n";
    return out;
}

// Every file under a folder, by its path below it, and its bytes.
std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] =
                testing_support::fileBytes(entry.path());
        }
    }
    return files;
}

// What an import left: the job's and the symbol folder's files, and the
// prompts and messages shown.
struct Imported {
    std::string started;
    std::map<std::string, std::string> job, symbols;
    std::vector<std::string> shown;
};

Imported importOn(const std::string& bytes, unsigned threads, std::uint64_t sliceBytes) {
    DxfSession d;
    d.platform.importThreads = threads;
    d.platform.importSliceBytes = sliceBytes;
    Imported result;
    result.started = d.import(bytes);
    result.job = filesUnder(d.jobFolder());
    result.symbols = filesUnder(d.segmentsFolder());
    for (const std::string& line : d.trace.lines) {
        if (line.rfind("selShow", 0) == 0) {
            result.shown.push_back(line);
        }
    }
    return result;
}

void expectSame(const Imported& one, const Imported& many) {
    EXPECT_EQ(many.started, one.started);
    EXPECT_EQ(many.shown, one.shown);
    ASSERT_EQ(many.job.size(), one.job.size());
    for (const auto& [name, bytes] : one.job) {
        EXPECT_TRUE(many.job.count(name) == 1 && many.job.at(name) == bytes) << name;
    }
    EXPECT_TRUE(many.symbols == one.symbols);
}

struct Case {
    const char* name;
    std::string (*file)();
};

class DxfThreadsTest : public testing::TestWithParam<Case> {};

TEST_P(DxfThreadsTest, GivesTheFilesOfOneCoreOnAnyNumberOfCores) {
    const std::string bytes = GetParam().file();
    const Imported one = importOn(bytes, 1, 0);
    ASSERT_EQ(one.started, testing_support::redraw);
    ASSERT_GT(one.job.size(), 3U); // a directory and parts
    for (const unsigned threads : {2U, 4U, 8U}) {
        for (const std::uint64_t sliceBytes :
             {std::uint64_t{0}, std::uint64_t{61}, std::uint64_t{4099}}) {
            SCOPED_TRACE(std::to_string(threads) + " cores, slices of " +
                         std::to_string(sliceBytes) + " bytes");
            expectSame(one, importOn(bytes, threads, sliceBytes));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DxfThreadsTest,
                         testing::Values(Case{"lines", [] { return manyLines(12000); }},
                                         Case{"blocksAndInserts",
                                              [] { return blocksAndInserts(12000); }}),
                         [](const auto& file) { return std::string(file.param.name); });

TEST(DxfThreadsCorpusTest, EveryAsciiFileOfTheCorpusGivesTheFilesOfOneCore) {
    const fs::path corpus = fs::path(QUELMAR_SHARED_DIR) / "dxf-corpus";
    if (const auto missing = testing_support::missingSharedMaterial({corpus / "counts.json"})) {
        GTEST_SKIP() << *missing;
    }
    std::ifstream in(corpus / "counts.json");
    const auto counts = nlohmann::json::parse(in);
    ASSERT_FALSE(counts.empty());
    for (const auto& [path, info] : counts.items()) {
        if (info["binary"].get<bool>()) {
            continue;
        }
        SCOPED_TRACE(path);
        const std::string bytes = testing_support::fileBytes(corpus / path);
        expectSame(importOn(bytes, 1, 0), importOn(bytes, 4, 997));
    }
}

} // namespace
} // namespace quelmar
