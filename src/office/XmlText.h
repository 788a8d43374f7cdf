#pragma once
#include <QString>

namespace xmltext {

// The text without the characters an XML document cannot hold (control characters
// other than tab, line feed and carriage return; lone surrogates; U+FFFE and U+FFFF).
QString safe(const QString& text);

} // namespace xmltext
