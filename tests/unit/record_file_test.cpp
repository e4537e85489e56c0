/*
 * Checks fixed-length record files and the staged replacement beneath them against real files in a
 * temporary folder. Reads and writes on an open record file work on contents held by the object,
 * and the file on disc changes only at a commit, when a complete temporary copy takes its place.
 * Writers that fail or end the process partway are passed in to show that the old file survives
 * whole. The last tests use the staging step directly, then check how a temporary file's name
 * tells whether its writer is still running.
 */
#include "runtime/failure.h"
#include "runtime/record_file.h"

#include "tests/support/failure_of.h"
#include "tests/support/temp_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

namespace quelmar {
namespace {

namespace fs = std::filesystem;
using testing_support::failureOf;
using testing_support::fileBytes;
using testing_support::putFile;
using testing_support::temporaryFilesIn;
using testing_support::TempRoot;

// One byte for each character, with no padding or terminator, so the string's length must equal
// the record length unless a test wants a refusal.
RecordBytes recordOf(const std::string& characters) {
    return RecordBytes(characters.begin(), characters.end());
}

class RecordFileTest : public ::testing::Test {
protected:
    TempRoot temp;
    // Must stay declared after temp, because members are initialised in declaration order and this
    // one reads temp.root. The file itself does not exist until a test puts or commits it.
    fs::path file = temp.root / "DATA.DAT";
};

TEST_F(RecordFileTest, KeepsRecordsItDoesNotWriteAndFillsGaps) {
    // 14 bytes at 4 a record make 3 whole records and a tail of 2. The tail is not counted, yet
    // record 4 reads as "dd" padded with the fill character, and record 9, wholly past the end,
    // reads as fill.
    putFile(file, "aaaabbbbccccdd");
    RecordFile records(file, 4, RecordFile::Opening::keepOrCreate, '.');
    EXPECT_EQ(records.recordCount(), 3);
    EXPECT_EQ(records.read(4), recordOf("dd.."));
    EXPECT_EQ(records.read(9), recordOf("...."));
    records.write(2, recordOf("BBBB"));
    // Record 6 starts at byte 20, so bytes 14 to 19 become six fill characters: two complete
    // record 4 and four make up record 5.
    records.write(6, recordOf("FFFF"));
    EXPECT_EQ(fileBytes(file), "aaaabbbbccccdd") << "nothing reaches the disc before commit";
    records.commit();
    EXPECT_EQ(fileBytes(file), "aaaaBBBBccccdd......FFFF");

    // Opened without the dot as fill: the dots of record 5 now have to come from the file.
    const RecordFile reread(file, 4, RecordFile::Opening::existing);
    EXPECT_EQ(reread.recordCount(), 6);
    EXPECT_EQ(reread.read(2), recordOf("BBBB"));
    EXPECT_EQ(reread.read(5), recordOf("...."));
}

// The old 12 bytes count for nothing from the moment of opening, and the commit leaves 4 bytes
// rather than overlaying the first record.
TEST_F(RecordFileTest, ReplaceDropsTheOldContents) {
    putFile(file, "aaaabbbbcccc");
    RecordFile records(file, 4, RecordFile::Opening::replace);
    EXPECT_EQ(records.byteCount(), 0u);
    records.write(1, recordOf("NEW1"));
    records.commit();
    EXPECT_EQ(fileBytes(file), "NEW1");
}

// A commit with no record written still replaces the file, here cutting 8 bytes to none.
TEST_F(RecordFileTest, ReplacingWithNoRecordsLeavesAnEmptyFile) {
    putFile(file, "aaaabbbb");
    const RecordFile records(file, 4, RecordFile::Opening::replace);
    records.commit();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fileBytes(file), "");
}

TEST_F(RecordFileTest, AMissingFileIsCreatedOnlyByCommit) {
    RecordFile records(file, 4, RecordFile::Opening::keepOrCreate, ' ');
    // Reading a record of a missing file gives fill and does not create the file. Writing record 2
    // then makes record 1 four blanks.
    EXPECT_EQ(records.read(1), recordOf("    "));
    EXPECT_FALSE(fs::exists(file));
    records.write(2, recordOf("two."));
    records.commit();
    EXPECT_EQ(fileBytes(file), "    two.");
}

// No bytes to write: the writer is given no data pointer to pass on (the
// sanitizer build stops at a null pointer handed to fwrite).
TEST_F(RecordFileTest, ACommitOfNoRecordsWritesAnEmptyFile) {
    const RecordFile records(file, 4, RecordFile::Opening::replace);
    records.commit();
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(fileBytes(file), "");
}

// A record must have exactly the record length, so 5 bytes for 4 are refused rather than cut.
// Numbers start at 1, and 0 is refused for both reading and writing.
TEST_F(RecordFileTest, RefusesRecordsOfTheWrongLengthOrNumber) {
    RecordFile records(file, 4, RecordFile::Opening::keepOrCreate);
    EXPECT_EQ(failureOf([&] { records.write(1, recordOf("12345")); }),
              failure::illegalFunctionCall);
    EXPECT_EQ(failureOf([&] { records.write(0, recordOf("1234")); }), failure::subscriptOutOfRange);
    EXPECT_EQ(failureOf([&] { records.read(0); }), failure::subscriptOutOfRange);
}

struct OpeningCase {
    const char* name;
    const char* relativePath;
    RecordFile::Opening opening;
    std::int16_t failure;
};

class RecordFileOpeningTest : public RecordFileTest,
                              public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(RecordFileOpeningTest, FailsWithoutCreatingFolders) {
    const fs::path target = temp.root / GetParam().relativePath;
    // The failure comes from the constructor, with no commit called, so a missing folder is
    // reported before any record is written.
    EXPECT_EQ(failureOf([&] { RecordFile(target, 4, GetParam().opening); }), GetParam().failure);
    // For a path directly in the root the parent is the root itself, which does exist, so the
    // folder check applies only to the NOJOB cases.
    if (target.parent_path() != temp.root) {
        EXPECT_FALSE(fs::exists(target.parent_path()));
    }
    EXPECT_FALSE(fs::exists(target));
}

// Reading tells a missing file from a missing folder, while the two openings that may create a
// file still refuse a missing folder. The case names become part of the test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFileOpeningTest,
    ::testing::Values(OpeningCase{"missingFileToRead", "GONE.DAT", RecordFile::Opening::existing,
                                  failure::fileNotFound},
                      OpeningCase{"missingFolderToRead", "NOJOB/GONE.DAT",
                                  RecordFile::Opening::existing, failure::pathNotFound},
                      OpeningCase{"missingFolderToCreate", "NOJOB/NEW.DAT",
                                  RecordFile::Opening::keepOrCreate, failure::pathNotFound},
                      OpeningCase{"missingFolderToReplace", "NOJOB/NEW.DAT",
                                  RecordFile::Opening::replace, failure::pathNotFound}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A writer that puts only the first `room` bytes into the file and then fails
// as the operating system would.
FileWriter failingAfter(std::size_t room, int error) {
    // The room is captured by value and applies afresh to each call. With room 6, a call with 4
    // bytes succeeds and returns 0; one with 8 bytes writes 6 and returns the error.
    return [room, error](std::FILE* handle, std::span<const std::uint8_t> bytes) {
        const std::size_t kept = std::min(room, bytes.size());
        std::fwrite(bytes.data(), 1, kept, handle);
        // Pushes the partial bytes out of the stream's buffer, so that the file really holds them
        // when the failure is reported.
        std::fflush(handle);
        return kept == bytes.size() ? 0 : error;
    };
}

struct WriteErrorCase {
    const char* name;
    int error;
    std::int16_t failure;
};

class RecordFileWriteErrorTest : public RecordFileTest,
                                 public ::testing::WithParamInterface<WriteErrorCase> {};

TEST_P(RecordFileWriteErrorTest, AFailedWriteKeepsTheOldFile) {
    const std::string old = "old1old2old3old4";
    putFile(file, old);
    // The eight records come to 32 bytes, well over the writer's room of 6. "new" plus one digit
    // is exactly 4 bytes, which holds only up to record 9.
    RecordFile records(file, 4, RecordFile::Opening::replace, 0, failingAfter(6, GetParam().error));
    for (long record = 1; record <= 8; ++record) {
        records.write(record, recordOf("new" + std::to_string(record)));
    }
    // The second pass commits the same object again: a failed commit can be retried, and must fail
    // as cleanly under either durability.
    for (const Durability durability : {Durability::now, Durability::later}) {
        EXPECT_EQ(failureOf([&] { records.commit(durability); }), GetParam().failure);
        EXPECT_EQ(fileBytes(file), old);
        EXPECT_TRUE(temporaryFilesIn(temp.root).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, RecordFileWriteErrorTest,
    ::testing::Values(WriteErrorCase{"discFull", ENOSPC, failure::discFull},
                      WriteErrorCase{"quotaExceeded", EDQUOT, failure::discFull},
                      WriteErrorCase{"readOnlyDisc", EROFS, failure::writeProtected},
                      WriteErrorCase{"permissionRefused", EACCES, failure::writeProtected},
                      WriteErrorCase{"ioError", EIO, failure::deviceFault}),
    [](const auto& tested) { return std::string(tested.param.name); });

using RecordFileDeathTest = RecordFileTest;

// GoogleTest runs suites whose names end in DeathTest before the others, which is why the fixture
// has this alias.
TEST_F(RecordFileDeathTest, AProgramStoppedMidWriteLeavesTheOldFile) {
    const std::string old = "old1old2";
    putFile(file, old);
    const FileWriter stopHalfWay = [](std::FILE* handle, std::span<const std::uint8_t> bytes) {
        // Half of the 8 bytes is "new1", the content looked for in the leftover below.
        std::fwrite(bytes.data(), 1, bytes.size() / 2, handle);
        // Needed because _Exit does not flush streams; without it the bytes could be lost with the
        // process.
        std::fflush(handle);
        // Ends the process without running destructors, so nothing gets the chance to remove the
        // temporary file.
        std::_Exit(3);
        // Never reached, but it gives the lambda the int result that a writer returns.
        return 0;
    };
    // The block runs in a child process, so its end spares the test, while its files remain for
    // the checks that follow. Exit code 3 shows that the writer was reached.
    EXPECT_EXIT(
        {
            RecordFile records(file, 4, RecordFile::Opening::replace, 0, stopHalfWay);
            records.write(1, recordOf("new1"));
            records.write(2, recordOf("new2"));
            records.commit();
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(fileBytes(file), old);
    const std::vector<std::string> left = temporaryFilesIn(temp.root);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(fileBytes(temp.root / left[0]), "new1") << "the half-written copy stays aside";
    EXPECT_TRUE(isLeftoverTemporary(temp.root / left[0]));

    // A leftover must not hinder the next writer of the same file, and it goes only when removal
    // is asked for.
    RecordFile records(file, 4, RecordFile::Opening::keepOrCreate);
    records.write(2, recordOf("NEW2"));
    records.commit();
    EXPECT_EQ(fileBytes(file), "old1NEW2");
    removeLeftoverTemporaries(temp.root);
    EXPECT_TRUE(temporaryFilesIn(temp.root).empty());
}

// Another program's temporary file at the name that writers once shared, and a
// link planted there: neither is written, followed or removed.
TEST_F(RecordFileTest, AFileOrLinkAtATemporaryNameIsLeftAlone) {
    const fs::path outside = temp.root / "outside.txt";
    putFile(outside, "keep");
    // If the link were followed, "keep" in outside.txt would be overwritten.
    fs::create_symlink(outside, file.string() + ".tmp");
    putFile(file.string() + ".1-0.tmp", "another writer's");
    replaceFile(file, recordOf("new1"), Durability::later);
    EXPECT_EQ(fileBytes(file), "new1");
    EXPECT_EQ(fileBytes(outside), "keep");
    EXPECT_TRUE(fs::is_symlink(file.string() + ".tmp"));
    EXPECT_EQ(fileBytes(file.string() + ".1-0.tmp"), "another writer's");
}

// Two writers of one file at once: each has its own temporary file, and the one
// put in place last is the file.
TEST_F(RecordFileTest, TwoStagedCopiesOfOneFileKeepTheirOwnBytes) {
    StagedFile first(file, recordOf("AAAA"), Durability::later);
    StagedFile second(file, recordOf("BBBB"), Durability::later);
    EXPECT_EQ(temporaryFilesIn(temp.root).size(), 2u);
    // Installed in the reverse of the order of construction, so the result shows that the last
    // install decides, not the last copy made.
    second.install();
    EXPECT_EQ(fileBytes(file), "BBBB");
    first.install();
    EXPECT_EQ(fileBytes(file), "AAAA");
    EXPECT_TRUE(temporaryFilesIn(temp.root).empty());
    { const StagedFile dropped(file, recordOf("CCCC"), Durability::now); }
    // The dropped copy was destroyed without an install, which removes its temporary file and
    // leaves the target as it was.
    EXPECT_EQ(fileBytes(file), "AAAA");
    EXPECT_TRUE(temporaryFilesIn(temp.root).empty());
}

// Contents given in parts as they come: the file holds them all once put in
// place, and a part that fails leaves the old file and no temporary file.
TEST_F(RecordFileTest, AStagedFileInPartsIsPutInPlaceWholeOrNotAtAll) {
    const std::string old = "old1old2";
    putFile(file, old);
    {
        StagedFile parts(file, failingAfter(6, ENOSPC));
        parts.append(recordOf("new1"));
        EXPECT_EQ(failureOf([&] { parts.append(recordOf("new2new3")); }), failure::discFull);
        // Checked while the object is still alive: the failed append itself removes the temporary
        // file, without waiting for the destructor.
        EXPECT_TRUE(temporaryFilesIn(temp.root).empty());
        // After a failed part the object refuses further parts and the install, so contents with a
        // hole can never be put in place.
        EXPECT_EQ(failureOf([&] { parts.append(recordOf("new4")); }), failure::illegalFunctionCall);
        EXPECT_EQ(failureOf([&] { parts.install(); }), failure::illegalFunctionCall);
    }
    EXPECT_EQ(fileBytes(file), old);

    StagedFile parts(file);
    parts.append(recordOf("new1"));
    parts.append(recordOf("new2new3"));
    EXPECT_EQ(fileBytes(file), old) << "the file changes only when the new one is put in place";
    parts.install(Durability::now);
    EXPECT_EQ(fileBytes(file), "new1new2new3");
    EXPECT_TRUE(temporaryFilesIn(temp.root).empty());
}

struct LeftoverCase {
    const char* name;
    // A string rather than a pointer, since one case builds its name from the current process
    // number.
    std::string fileName;
    bool leftover;
};

class LeftoverTemporaryTest : public ::testing::TestWithParam<LeftoverCase> {};

// Process 999999999 cannot be running (the system's limit is far below it).
TEST_P(LeftoverTemporaryTest, IsATemporaryFileOfAProgramNoLongerRunning) {
    // No file is created under /job, so the answer rests on the name and on whether that process
    // runs.
    EXPECT_EQ(isLeftoverTemporary(fs::path("/job") / GetParam().fileName), GetParam().leftover);
}

// A leftover's name ends in a process number, a dash, a count and ".tmp". The test's own process
// number stands for a live writer, and a name with any part missing or malformed is not taken for
// a leftover, so it would not be removed by mistake.
INSTANTIATE_TEST_SUITE_P(
    Names, LeftoverTemporaryTest,
    ::testing::Values(LeftoverCase{"stoppedWriter", "2.DRW.999999999-3.tmp", true},
                      LeftoverCase{"runningWriter",
                                   "2.DRW." + std::to_string(::getpid()) + "-3.tmp", false},
                      LeftoverCase{"oldSharedName", "2.DRW.tmp", false},
                      LeftoverCase{"noCount", "2.DRW.999999999-.tmp", false},
                      LeftoverCase{"notANumber", "2.DRW.99x-3.tmp", false},
                      LeftoverCase{"otherEnding", "2.DRW.999999999-3.bak", false},
                      LeftoverCase{"drawingFile", "2.DRW", false}),
    [](const auto& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace quelmar
