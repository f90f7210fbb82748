#pragma once
// The edge between the program's Windows-1252 texts and Qt's strings.

#include <QString>
#include <string>

namespace vellumo {

QString ToQString(const std::string& cp1252);
// Characters Windows-1252 cannot hold become "?".
std::string FromQString(const QString& text);
// The same "?" in Qt's string: what the text will be once stored. Line
// breaks stay as they are.
QString AsProgramText(const QString& text);

}  // namespace vellumo
