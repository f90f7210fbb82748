/*
 * Converts one character at a time between Windows-1252 bytes and Qt's UTF-16, and lets
 * AsProgramText show in a Qt string the losses FromQString would cause.
 */
#include "platform/qt/QtText.h"

#include <QList>

#include "platform/Cp1252.h"

namespace vellumo {

QString ToQString(const std::string& cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    // Every Windows-1252 character lies in the Basic Multilingual Plane.
    for (char c : cp1252)
        out.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c)))));
    return out;
}

std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    // By code point, so that a character outside the BMP gives one "?", not two.
    for (char32_t cp : text.toUcs4()) out.push_back(static_cast<char>(UnicodeToCp1252(cp)));
    return out;
}

QString AsProgramText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t cp = c.unicode();
        const bool pair =
            c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        // Steps i onto the low surrogate, so the pair counts as one character; mid(i - 1, 2) below
        // therefore starts at the high one.
        if (pair) cp = QChar::surrogateToUcs4(c, text.at(++i));
        // The Unicode line and paragraph separators have no Windows-1252 byte, so without this
        // test they would turn into "?".
        const bool lineBreak = cp == U'\n' || cp == U'\r' || cp == 0x2028 || cp == 0x2029;
        if (lineBreak || cp == U'?' || UnicodeToCp1252(cp) != '?')
            out.append(pair ? text.mid(i - 1, 2) : QString(c));
        else
            out.append(QLatin1Char('?'));
    }
    return out;
}

}  // namespace vellumo
