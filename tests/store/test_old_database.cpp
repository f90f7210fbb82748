/*
 * Checks the field tables of the old record versions against the code that decodes, encodes and
 * converts such records, and the .~DB name derived from a database path. The tables give each
 * field's offset and width independently of the record types, so a slip in either shows as a
 * difference. Noise bytes are run through each layout, because they reveal a misplaced field that
 * blank or regular text could hide.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "platform/FileSystem.h"
#include "store/DatabaseRecord.h"
#include "store/OldDatabase.h"
#include "support/FileSizeLimit.h"
#include "support/OldLayouts.h"
#include "support/TestProgram.h"

namespace vellumo {
namespace {

using namespace old_layouts;

TEST(OldDatabaseLayouts, TablesCoverEveryByteOnce) {
    for (const auto* fields : {&kV6}) {
        int next = 0;
        // next is where the previous field ended, so a gap or an overlap fails at the field after
        // it. The comparison after the loop catches a table that stops short of the record.
        for (const auto& f : *fields) {
            EXPECT_EQ(f.offset, next) << f.name;
            next = f.offset + f.width;
        }
        EXPECT_EQ(next, kRecordLength);
    }
    for (const auto& layout : Layouts()) {
        int next = 0;
        for (const auto& f : layout.fields) {
            EXPECT_EQ(f.offset, next) << "version " << layout.version << " " << f.name;
            next = f.offset + f.width;
        }
        EXPECT_EQ(next, layout.length) << "version " << layout.version;
        EXPECT_EQ(OldRecordLength(layout.version), layout.length);
    }
    // Version 6 is the current layout and 0 is no version, so neither has an old length and both
    // give 0.
    EXPECT_EQ(OldRecordLength(0), 0);
    EXPECT_EQ(OldRecordLength(6), 0);
}

TEST(OldDatabaseLayouts, EveryByteDecodesAndEncodesInPlace) {
    for (const auto& layout : Layouts()) {
        SCOPED_TRACE("version " + std::to_string(layout.version));
        const std::string bytes = NoiseBytes(size_t(layout.length), uint32_t(layout.version));
        EXPECT_EQ(layout.roundTrip(bytes), bytes);
        // Cut inside a text field, inside an integer, and to nothing.
        for (size_t cut : {size_t(layout.length) / 2, size_t(5), size_t(0)})
            EXPECT_EQ(layout.roundTrip(bytes.substr(0, cut)),
                      CompletedOld(layout, bytes.substr(0, cut)))
                << "cut at " << cut;
    }
}

TEST(OldDatabaseLayouts, EachFieldGoesToItsNewPlace) {
    for (const auto& layout : Layouts()) {
        SCOPED_TRACE("version " + std::to_string(layout.version));
        const std::string bytes =
            NoiseBytes(size_t(layout.length), 100u + uint32_t(layout.version));
        EXPECT_EQ(layout.convert(bytes), ExpectedV6(layout, bytes));
    }
    // Read back as a record: the one old author is the first author.
    DatabaseRecordV1 v1;
    v1.Author = "Smith, J.";
    v1.Deleted = -1;
    const DatabaseRecord r = ConvertDatabaseRecord(v1);
    EXPECT_EQ(r.Author1.value(), "Smith, J.");
    EXPECT_TRUE(r.Author2.isBlank());
    EXPECT_TRUE(r.Number.isBlank());
    EXPECT_EQ(r.Version, 6);
    EXPECT_EQ(r.Deleted, -1);
}

TEST(OldDatabaseCopyName, UpToTheLastDotOfTheFileName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/refs/REFS.VLM", "/refs/REFS.~DB"},
        {"/refs/REFS.OLD.VLM", "/refs/REFS.OLD.~DB"},
        {"/home/ann.lee/REFS.VLM", "/home/ann.lee/REFS.~DB"},
        {"/home/ann.lee/REFS", "/home/ann.lee/REFS.~DB"},
        {"REFS", "REFS.~DB"},
        {"./REFS", "./REFS.~DB"},
        {"/refs/REFS.~DB", "/refs/REFS.~DB"},
    };
    // A dot in a folder name does not count: /home/ann.lee/REFS has no extension, so .~DB goes at
    // its end and not after ann. A name that already ends in .~DB maps to itself.
    for (const auto& [path, copy] : cases) EXPECT_EQ(OldDatabaseCopyName(path), copy) << path;
}

}  // namespace
}  // namespace vellumo
