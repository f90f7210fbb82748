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

}  // namespace vellumo
