#include "search/Duplicates.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "program/LongOperation.h"
#include "program/Program.h"
#include "records/RecordListing.h"
#include "search/TextMatch.h"
#include "store/Flags.h"
#include "store/RecordStore.h"
#include "store/TextHelpers.h"

namespace vellumo {

namespace {

// A field without leading and trailing blanks, in capitals; its length
// first, so that no field's content can run into the next one's.
template <size_t N>
void AppendKeyPart(std::string& key, const FixedText<N>& field, std::string& folded) {
    FoldText(field.trimmed(), folded);
    key += std::to_string(folded.size());
    key += ':';
    key += folded;
}

// The positions that share one key, ascending. Those before next have had
// their turn as first record.
struct KeyGroup {
    std::vector<int32_t> positions;
    size_t next = 0;
};

// What the scan knows of every position, read once: the group of its key
// and whether it is deleted now. A record never compared has no group.
class DuplicateIndex {
public:
    explicit DuplicateIndex(Program& program) {
        RecordStore& store = program.store;
        const int32_t count = store.RecordCount();
        groupOf_.assign(size_t(count) + 1, kNone);
        deleted_.assign(size_t(count) + 1, 0);
        std::unordered_map<std::string, size_t> groupByKey;
        for (int32_t p = 1; p <= count; ++p) {
            if (!store.ReadRecord(p)) continue;
            const DatabaseRecord& r = store.CurrentRecord;
            if (r.Deleted == kTrue) {
                deleted_[size_t(p)] = 1;
                continue;
            }
            const auto [it, added] = groupByKey.try_emplace(DuplicateKey(r), groups_.size());
            if (added) groups_.emplace_back();
            groups_[it->second].positions.push_back(p);
            groupOf_[size_t(p)] = it->second;
        }
    }

    // The later records that match first record i, ascending, in a scan
    // that reads each of them now; empty when i itself is out of the
    // comparison (deleted, or never read).
    const std::vector<int32_t>& laterMatches(int32_t i) {
        matches_.clear();
        const size_t g = groupOf_[size_t(i)];
        if (g == kNone || deleted_[size_t(i)]) return matches_;
        KeyGroup& group = groups_[g];
        std::vector<int32_t>& members = group.positions;
        while (group.next < members.size() && members[group.next] <= i) ++group.next;
        // Records removed meanwhile leave the group as they are passed.
        size_t kept = group.next;
        for (size_t k = group.next; k < members.size(); ++k) {
            const int32_t p = members[k];
            if (deleted_[size_t(p)]) continue;
            members[kept++] = p;
            matches_.push_back(p);
        }
        members.resize(kept);
        return matches_;
    }

    bool isCompared(int32_t i) const {
        return groupOf_[size_t(i)] != kNone && !deleted_[size_t(i)];
    }
    void setDeleted(int32_t p, bool deleted) { deleted_[size_t(p)] = deleted ? 1 : 0; }

private:
    static constexpr size_t kNone = size_t(-1);
    std::vector<size_t> groupOf_;
    std::vector<uint8_t> deleted_;
    std::vector<KeyGroup> groups_;
    std::vector<int32_t> matches_;
};

// Whether the handling of a pair removed its later record, read back from
// the database; CurrentRecord is left as the handler left it.
bool IsNowDeleted(Program& program, int32_t position, bool before) {
    RecordStore& store = program.store;
    const DatabaseRecord kept = store.CurrentRecord;
    const bool deleted = store.ReadRecord(position) ? store.CurrentRecord.Deleted == kTrue : before;
    store.CurrentRecord = kept;
    return deleted;
}

}  // namespace

std::string DuplicateKey(const DatabaseRecord& record) {
    std::string key, folded;
    AppendKeyPart(key, record.Author1, folded);
    AppendKeyPart(key, record.Author2, folded);
    AppendKeyPart(key, record.Year, folded);
    return key;
}

void ScanForDuplicates(Program& program, const DuplicatePairHandler& RemoveDuplicates) {
    RecordStore& store = program.store;
    Shell& shell = *program.shell;
    shell.WriteMainText("Searching for duplicate entries...");
    if (store.IsFileBacked()) store.FlushRecordBuffer();

    LongOperation busyIcon(program, LongOperation::MainIcon);
    int64_t pairCount = 0;
    const int32_t count = store.RecordCount();
    if (count >= 2) {
        DuplicateIndex index(program);
        for (int32_t i = 1; i <= count - 1; ++i) {
            if (!index.isCompared(i)) continue;
            // Every match of record i is found before the first is handled:
            // a removal decided for one pair changes no other pair of i.
            const std::vector<int32_t> matches = index.laterMatches(i);
            pairCount += int64_t(matches.size());
            shell.AnimateBusyIcon();
            program.platform.pumpEvents();
            for (int32_t j : matches) {
                const uint32_t failures = store.WriteFailures();
                RemoveDuplicates(i, j);
                // A removal that could not be written ends the scan: every
                // later one would fail too, each with its box.
                if (store.WriteFailures() != failures) {
                    busyIcon.end();
                    shell.WriteMainText(NumberText(pairCount) + " duplicate records found.\r\n");
                    return;
                }
                index.setDeleted(j, IsNowDeleted(program, j, false));
                if (program.dialogs.DialogCancelled != 0) {
                    busyIcon.end();
                    shell.WriteMainText("Operation Cancelled By User!\r\n");
                    return;
                }
            }
        }
    }
    busyIcon.end();
    shell.WriteMainText(NumberText(pairCount) + " duplicate records found.\r\n");
}

std::string DuplicatePairListing(Program& program, int32_t location1, int32_t location2) {
    std::string text;
    if (program.store.ReadRecord(location1)) text = FormatRecordListing(program, text);
    if (program.store.ReadRecord(location2)) text = FormatRecordListing(program, text);
    return text;
}

bool RemoveRecordAt(RecordStore& store, int32_t position) {
    // A record that could not be read is a blank stand-in: writing it back
    // would wipe the record.
    if (!store.ReadRecord(position)) return false;
    store.CurrentRecord.Deleted = kTrue;
    return store.WriteCurrentRecord();
}

void RemoveLaterDuplicate(Program& program, int32_t location1, int32_t location2) {
    (void)location1;
    RemoveRecordAt(program.store, location2);
}

}  // namespace vellumo
