// Text between the program's Windows-1252 bytes and Qt's QString.
#include "gui/GuiText.h"

#include <QFile>

#include "ground/Win1252.h"

namespace ravlo::gui {

// Goes through UTF-8: win1252ToUtf8 first, then QString::fromUtf8.
QString toQt(std::string_view win1252) {
  const std::string utf8 = win1252ToUtf8(win1252);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Converts one code point at a time. A code point is kept only when utf8ToWin1252 succeeds and
// gives exactly one byte, so the result has one byte per code point.
std::string fromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<size_t>(text.size()));
  for (const char32_t c : text.toUcs4()) {
    const QString one = QString::fromUcs4(&c, 1);
    const QByteArray utf8 = one.toUtf8();
    std::string byte;
    if (utf8ToWin1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), byte) &&
        byte.size() == 1)
      out += byte;
    else
      out += '?';
  }
  return out;
}

// Converts the whole text once and keeps only the success flag.
bool canEncode(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  std::string out;
  return utf8ToWin1252(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), out);
}

// Uses QFile's file-name encoding in both directions, not the Windows-1252 conversion above.
QString pathToQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string pathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace ravlo::gui
