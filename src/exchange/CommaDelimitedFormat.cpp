#include "exchange/CommaDelimitedFormat.h"

#include "exchange/ExportText.h"
#include "exchange/ImportDefaults.h"
#include "exchange/RecordText.h"
#include "program/Program.h"

namespace vellumo {

namespace {

// The text columns after the record number and the kind, in line order.
struct TextColumn {
    FieldMapEntry FieldMap::*entry;
    TextField (*field)(DatabaseRecord&);
};

// Each instance has the same function type whatever the member's width, which lets one table hold
// them all.
template <auto Member>
TextField Column(DatabaseRecord& r) {
    return FieldText(r.*Member);
}

// The order of the rows is the order of the values in the file; moving a row changes how files
// already written are read.
constexpr TextColumn kTextColumns[] = {
    {&FieldMap::Author1, Column<&DatabaseRecord::Author1>},
    {&FieldMap::Author2, Column<&DatabaseRecord::Author2>},
    {&FieldMap::Year, Column<&DatabaseRecord::Year>},
    {&FieldMap::Month, Column<&DatabaseRecord::Month>},
    {&FieldMap::Title, Column<&DatabaseRecord::Title>},
    {&FieldMap::JTitle, Column<&DatabaseRecord::JTitle>},
    {&FieldMap::BTitle, Column<&DatabaseRecord::BTitle>},
    {&FieldMap::Publish, Column<&DatabaseRecord::Publish>},
    {&FieldMap::City, Column<&DatabaseRecord::City>},
    {&FieldMap::Eds, Column<&DatabaseRecord::Eds>},
    {&FieldMap::Vol, Column<&DatabaseRecord::Vol>},
    {&FieldMap::Number, Column<&DatabaseRecord::Number>},
    {&FieldMap::StartP, Column<&DatabaseRecord::StartP>},
    {&FieldMap::EndP, Column<&DatabaseRecord::EndP>},
    {&FieldMap::KeyWords, Column<&DatabaseRecord::KeyWords>},
    {&FieldMap::Comments, Column<&DatabaseRecord::Comments>},
    {&FieldMap::Abstract, Column<&DatabaseRecord::Abstract>},
    {&FieldMap::Location, Column<&DatabaseRecord::Location>},
    {&FieldMap::Owner, Column<&DatabaseRecord::Owner>},
    {&FieldMap::Language, Column<&DatabaseRecord::Language>},
};

bool IsPresent(const ExchangeChoices& choices, const FieldMapEntry& entry) {
    return entry.Include != 0 || choices.ExportAllFields != 0;
}

// A quote inside the value is written twice, as readers of such files expect.
void AddColumn(std::string& out, const std::string& value) {
    out += '"';
    for (size_t from = 0;;) {
        const size_t quote = value.find('"', from);
        if (quote == std::string::npos) {
            out.append(value, from);
            break;
        }
        out.append(value, from, quote + 1 - from);
        out += '"';
        from = quote + 1;
    }
    out += "\",";
}

}  // namespace

std::string FormatCommaDelimitedRecord(Program& program) {
    const FieldMap& map = program.settings.ExportImportFields;
    DatabaseRecord& r = program.store.CurrentRecord;
    std::string out;
    if (IsPresent(program.exchange, map.RecNum)) AddColumn(out, DigitsText(r.RecNum));
    if (IsPresent(program.exchange, map.TypeColumn)) AddColumn(out, DigitsText(r.CiteType));
    for (const TextColumn& c : kTextColumns)
        if (IsPresent(program.exchange, map.*c.entry)) AddColumn(out, c.field(r).value());
    out = SingleLineText(out);
    if (!out.empty()) out.pop_back();  // the comma after the last column
    return out;
}

void ParseCommaDelimitedRecord(Program& program, const std::string& line) {
    const FieldMap& map = program.settings.ExportImportFields;
    DatabaseRecord& r = program.store.CurrentRecord;
    size_t position = 1;
    if (IsPresent(program.exchange, map.RecNum)) ReadQuotedField(line, position, 0);
    // A kind that is none of the three is as good as no kind column.
    bool kindRead = false;
    if (IsPresent(program.exchange, map.TypeColumn)) {
        const double kind = RoundHalfEven(LeadingNumber(ReadQuotedField(line, position, 64)));
        if (kind >= 1 && kind <= 3) {
            r.CiteType = int16_t(kind);
            kindRead = true;
        }
    }
    for (const TextColumn& c : kTextColumns) {
        if (!IsPresent(program.exchange, map.*c.entry)) continue;
        const TextField field = c.field(r);
        field.set(ReadQuotedField(line, position, field.width));
    }
    ApplyImportDefaults(program.CurrentDefaults, r);
    if (!kindRead) r.CiteType = KindFromTitles(r);
}

std::string ReadQuotedField(const std::string& line, size_t& position, size_t limit) {
    if (position > line.size()) return {};
    // The character at the position is taken for the opening quote.
    size_t i = position;
    bool inQuotes = true;
    std::string taken;
    size_t takenCount = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // Inside quotes two quotes are one of the value. A single one
            // flips, as it did in files written before quotes were doubled.
            if (inQuotes && i + 1 < line.size() && line[i + 1] == '"')
                ++i;
            else
                inQuotes = !inQuotes;
        } else if (c == ',' && !inQuotes) {
            break;
        }
        // Only what can be given back is kept: the last one taken is dropped.
        if (limit == std::string::npos || taken.size() <= limit) taken.push_back(c);
        ++takenCount;
    }
    position = i < line.size() ? i + 2 : line.size() + 1;
    if (takenCount == 0) return {};
    taken.resize(std::min({takenCount - 1, taken.size(), limit}));
    return taken;
}

}  // namespace vellumo
