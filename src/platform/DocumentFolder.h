#pragma once
// Documents handed to the desktop (office exports, printouts when no printer is configured) are
// written into a folder private to the user, never into the program folder.
#include <QString>

namespace documents {

// "<system temporary folder>/tramonda-<uid>": what the installed program uses.
QString privateFolder();

// A new, empty file in folder (created private to its owner when missing) named after
// baseName, cleaned for every file system and made unique: "Name.ext", "Name (2).ext"...
// Never over a document the desktop may still have open. Throws std::runtime_error with
// a message for the user when the folder or the file cannot be made.
QString reserveFile(const QString& folder, const QString& baseName, const QString& extension);

} // namespace documents
