/*
 * Builds the text of bibliography fields: it adds punctuation, applies the name options for
 * periods, spaces and the conjunction, strips marker characters, and keeps finished pieces by
 * position. The text functions take strings and return new ones, so they can be chained;
 * ApplyNameOptions is such a chain, spacing first and conjunction second. BibPieces holds the only
 * state, which has to be erased between entries.
 */
#include "bibliography/FieldFormatting.h"

#include <string_view>

#include "store/TextHelpers.h"

namespace vellumo {

// The comparison is exact, so 0, 2 and 1.5 all give AddWhenNeeded.
PunctuationRule PunctuationRuleOf(double punctuate) {
    if (punctuate == 1) return PunctuationRule::AlwaysAdd;
    if (punctuate == 3) return PunctuationRule::NeverAdd;
    return PunctuationRule::AddWhenNeeded;
}

// An empty text still marks the place as assigned, so assigned does not mean non-empty. Storing
// again replaces the text but leaves BreakPos as it was; only erase resets it.
void BibPieces::store(int place, const std::string& text) {
    if (place < 0 || place > kLastPosition) return;
    BibPiece& piece = pieces_[size_t(place)];
    piece.PieceText = TrimBlanks(text);
    piece.assigned = true;
}

// Answers false for a place out of range, whereas at() indexes without a check.
bool BibPieces::assigned(int place) const {
    return place >= 0 && place <= kLastPosition && pieces_[size_t(place)].assigned;
}

void BibPieces::erase() {
    for (BibPiece& piece : pieces_) piece = BibPiece{};
}

// With ".", the value "Smith, J." stays as it is under AddWhenNeeded but becomes "Smith, J.."
// under AlwaysAdd. AlwaysAdd also returns the bare punctuation for an empty value.
std::string AddFieldPunctuation(PunctuationRule rule, const std::string& punct,
                                const std::string& value) {
    const std::string p = TrimBlanks(punct);
    const std::string v = TrimBlanks(value);
    switch (rule) {
        case PunctuationRule::AlwaysAdd: return v + p;
        case PunctuationRule::NeverAdd: return v;
        case PunctuationRule::AddWhenNeeded: break;
    }
    if (p.empty() || v.empty()) return v;
    // The size test comes first because the subtraction would wrap around for a value shorter than
    // the punctuation.
    if (v.size() >= p.size() && v.compare(v.size() - p.size(), p.size(), p) == 0) return v;
    return v + p;
}

// The values are matched by position, so their order must follow the members of NameOptions.
NameOptions NameOptionsOf(const StyleRecord& options) {
    return {options.RemoveAuthorPeriods, options.SpacingAsTyped,
            options.UseSpaces,           options.NoSpaces,
            options.ConjReplace,         options.ConjRemove,
            options.ConjText.value()};
}

// When several options are set, the first one tested wins, and ConjReplace goes before ConjRemove.
// Spacing runs before the conjunction changes because the space removers find " and " to protect
// the space before it; had it already become "&", that space would be lost after a period. With
// RemoveAuthorPeriods and NoSpaces, "Smith, J. A. and Doe, B." becomes "Smith, JA and Doe, B.".
std::string ApplyNameOptions(const NameOptions& o, const std::string& text) {
    std::string t = text;
    if (o.RemoveAuthorPeriods != 0) {
        if (o.SpacingAsTyped != 0)
            t = RemovePeriodsKeepLast(t);
        else if (o.UseSpaces != 0)
            t = ReplacePeriodsWithSpaces(t);
        else if (o.NoSpaces != 0)
            t = RemovePeriodsAndSpaces(t);
    } else {
        if (o.UseSpaces != 0)
            t = AddSpaceAfterPeriods(t);
        else if (o.NoSpaces != 0)
            t = RemoveSpacesAfterPeriods(t);
    }
    if (o.ConjReplace != 0) return ReplaceAndConjunction(t, o.conjText);
    if (o.ConjRemove != 0) return RemoveAndConjunction(t, true);
    return t;
}

namespace {

// The frame of the spacing procedures: each character but the last is given
// with the one after it (and its position); the last is kept as it is.
template <class Keep>
std::string EachButLast(const std::string& text, Keep keep) {
    const std::string t = TrimBlanks(text);
    std::string out;
    out.reserve(t.size() + t.size() / 2);
    // Stopping one short lets keep read t[i + 1] without a check. Writing the bound as i + 1 also
    // keeps it right for empty text, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < t.size(); ++i) keep(out, t, i);
    if (!t.empty()) out += t.back();
    return out;
}

bool FollowsPeriod(const std::string& t, size_t i) { return i > 0 && t[i - 1] == '.'; }

}  // namespace

std::string RemovePeriodsKeepLast(const std::string& text) {
    return EachButLast(text, [](std::string& out, const std::string& t, size_t i) {
        if (t[i] != '.') out += t[i];
    });
}

// A period already followed by a space is just dropped, so no double space arises: "J.A. Smith"
// becomes "J A Smith".
std::string ReplacePeriodsWithSpaces(const std::string& text) {
    return EachButLast(text, [](std::string& out, const std::string& t, size_t i) {
        if (t[i] != '.')
            out += t[i];
        else if (t[i + 1] != ' ')
            out += ' ';
    });
}

std::string RemovePeriodsAndSpaces(const std::string& text) {
    // The search runs on trimmed text so that the position matches the index in EachButLast. When
    // there is no conjunction, npos equals no index and nothing is protected.
    const size_t andAt = FindAndConjunction(TrimBlanks(text));
    return EachButLast(text, [andAt](std::string& out, const std::string& t, size_t i) {
        if (t[i] == '.') return;
        // The test looks at the input, so the space is recognised although its period was dropped.
        // Only the first of several spaces goes, since the next one follows a space.
        if (t[i] == ' ' && FollowsPeriod(t, i) && i != andAt) return;
        out += t[i];
    });
}

std::string AddSpaceAfterPeriods(const std::string& text) {
    return EachButLast(text, [](std::string& out, const std::string& t, size_t i) {
        out += t[i];
        // The comma is excepted so that "J.A., Doe" becomes "J. A., Doe" and not "J. A. , Doe".
        if (t[i] == '.' && t[i + 1] != ' ' && t[i + 1] != ',') out += ' ';
    });
}

// The space before the conjunction is kept: "J. A. and B. C." becomes "J.A. and B.C.".
std::string RemoveSpacesAfterPeriods(const std::string& text) {
    const size_t andAt = FindAndConjunction(TrimBlanks(text));
    return EachButLast(text, [andAt](std::string& out, const std::string& t, size_t i) {
        if (t[i] == ' ' && FollowsPeriod(t, i) && i != andAt) return;
        out += t[i];
    });
}

// Both spaces are part of the match, so "Anderson" is not taken for a conjunction.
size_t FindAndConjunction(const std::string& text) {
    static constexpr char kAnd[] = " AND ";
    constexpr size_t n = sizeof kAnd - 1;
    for (size_t i = 0; i + n <= text.size(); ++i) {
        size_t k = 0;
        while (k < n && char(UpperCaseByte(static_cast<unsigned char>(text[i + k]))) == kAnd[k])
            ++k;
        if (k == n) return i;
    }
    return std::string::npos;
}

std::string ReplaceAndConjunction(const std::string& text, const std::string& conjText) {
    const size_t p = FindAndConjunction(text);
    if (p == std::string::npos) return text;
    // The match is five characters long; p + 1 keeps its leading space and p + 5 skips the rest,
    // so "Doe and Roe" with "&" gives "Doe & Roe".
    return text.substr(0, p + 1) + TrimBlanks(conjText) + " " + text.substr(p + 5);
}

std::string RemoveAndConjunction(const std::string& text, bool andWithComma) {
    const size_t p = FindAndConjunction(text);
    if (p == std::string::npos) return text;
    // Skipping four characters leaves the trailing space of the match: "Doe and Roe" becomes "Doe,
    // Roe", or "Doe Roe" without the comma, the form MakeFullAlphaKey uses.
    return text.substr(0, p) + (andWithComma ? "," : "") + text.substr(p + 4);
}

namespace {

// The characters up to the length of the trimmed text, without those in drop.
std::string WithoutCharacters(const std::string& text, std::string_view drop) {
    const size_t length = TrimBlanks(text).size();
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i)
        if (drop.find(text[i]) == std::string_view::npos) out += text[i];
    return out;
}

}  // namespace

std::string StripMarkerCharacter(const std::string& text, char c) {
    return WithoutCharacters(text, std::string_view(&c, 1));
}

// A marker that is off is ordinary text and stays in the entry.
std::string StripMarkers(const StyleRecord& options, const std::string& text) {
    std::string t = text;
    if (options.At.On != 0) t = StripMarkerCharacter(t, '@');
    if (options.Star.On != 0) t = StripMarkerCharacter(t, '*');
    if (options.Caret.On != 0) t = StripMarkerCharacter(t, '^');
    if (options.Pound.On != 0) t = StripMarkerCharacter(t, '#');
    return t;
}

std::string StripPeriodsAndCommas(const std::string& text) { return WithoutCharacters(text, ".,"); }

// Tests from the highest number down, so the first hit is the last field. With KeyWords and
// Abstract included the result is 3, although Comments, number 2, is off; lower fields still need
// their own Include test.
int16_t GetLastExtraField(const StyleRecord& options) {
    if (options.Language.Include != 0) return 6;
    if (options.Owner.Include != 0) return 5;
    if (options.Location.Include != 0) return 4;
    if (options.Abstract.Include != 0) return 3;
    if (options.Comments.Include != 0) return 2;
    if (options.KeyWords.Include != 0) return 1;
    return 0;
}

}  // namespace vellumo
