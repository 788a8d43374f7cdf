#pragma once
// The one place where text crosses between Qt (UTF-16) and the archives (Windows-1252 bytes).
#include <QString>
#include <string>
#include <string_view>

namespace cp1252 {

// Characters that Windows-1252 cannot hold become "?".
std::string fromQString(const QString& s);
QString toQString(std::string_view bytes);

} // namespace cp1252
