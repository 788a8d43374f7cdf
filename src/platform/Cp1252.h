#pragma once
// The one place where text crosses between Qt (UTF-16) and the archives (Windows-1252 bytes).
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace cp1252 {

// Characters that Windows-1252 cannot hold become "?": callers that store user text check it
// first with fits() / refuseUnfit().
std::string fromQString(const QString& s);
QString toQString(std::string_view bytes);

// The distinct characters of s that Windows-1252 cannot hold, in order of first appearance.
QString unfit(const QString& s);

// A field's caption as the user sees it, and its text.
struct LabelledText {
    QString label;
    QString text;
};

// The refusal for the first field whose text Windows-1252 cannot hold, naming the field and
// the characters; empty when every text can be stored as typed.
QString refusal(const std::vector<LabelledText>& fields);

} // namespace cp1252
