// Text between the program's Windows-1252 bytes and Qt's QString, and file paths between the
// file system's bytes and QString.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace ravlo::gui {

// Every byte becomes its Windows-1252 character (0x80..0x9F included: 0x80 is the euro sign).
QString toQt(std::string_view win1252);

// A character that Windows-1252 cannot hold becomes '?'; use canEncode to refuse such text
// before it gets here.
std::string fromQt(const QString& text);

// True when every character of the text has a Windows-1252 byte.
bool canEncode(const QString& text);

// File paths are the file system's bytes (UTF-8 on Linux), not program text.
QString pathToQt(const std::string& path);
std::string pathFromQt(const QString& path);

}  // namespace ravlo::gui
