#pragma once
// The edge between the program's Windows-1252 texts and Qt's strings.

#include <QString>
#include <string>

namespace vellumo {

QString ToQString(const std::string& cp1252);
// Characters Windows-1252 cannot hold become "?".
std::string FromQString(const QString& text);

}  // namespace vellumo
