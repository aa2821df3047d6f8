// The program's file dialogs over QFileDialog.
#include "gui/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include <vector>

#include "gui/GuiText.h"

namespace ravlo::gui {

namespace {

// The entries of a filter in the program's form: a description and its patterns as written.
struct FilterEntry {
  QString description;
  QStringList patterns;
};

// For "Text (*.txt)|*.txt|" the split gives "Text (*.txt)", "*.txt" and "". Parts are taken in
// pairs, so a trailing unpaired part is dropped. Entries with an empty description are skipped,
// and patterns split on ';' are trimmed.
std::vector<FilterEntry> filterEntries(std::string_view filter) {
  const QStringList parts = toQt(filter).split('|');
  std::vector<FilterEntry> out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) continue;
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) p = p.trimmed();
    out.push_back({parts[i], patterns});
  }
  return out;
}

}  // namespace

// Each entry yields exactly one Qt filter, so indexes here match filterEntries. "All files
// (*.*)|*.*|" becomes "All files (*)": "*.*" turns into "*" and the description's own
// parenthesised part is cut off.
QStringList qtFilters(std::string_view filter) {
  QStringList out;
  for (FilterEntry& entry : filterEntries(filter)) {
    for (QString& p : entry.patterns)
      if (p == "*.*") p = "*";
    QString description = entry.description;
    const qsizetype open = description.indexOf('(');
    if (open >= 0) description = description.left(open).trimmed();
    out << QStringLiteral("%1 (%2)").arg(description, entry.patterns.join(' '));
  }
  return out;
}

// Only the chosen filter's first pattern counts. "*.txt" gives "txt", while "*", "*.*", "*.tar.gz"
// or an index of -1 fall back to defaultExtension.
std::string saveExtension(std::string_view filter, int chosenFilter, std::string_view defaultExtension) {
  const std::vector<FilterEntry> entries = filterEntries(filter);
  if (chosenFilter >= 0 && static_cast<size_t>(chosenFilter) < entries.size() &&
      !entries[static_cast<size_t>(chosenFilter)].patterns.isEmpty()) {
    const QString& pattern = entries[static_cast<size_t>(chosenFilter)].patterns.front();
    const QString extension = pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
    if (!extension.isEmpty() && !extension.contains('*') && !extension.contains('?') &&
        !extension.contains('.'))
      return fromQt(extension);
  }
  return std::string(defaultExtension);
}

std::string withDefaultExtension(const std::string& path, std::string_view extension) {
  // The extension is added only when the last path component has no dot. "/a.b/file" becomes
  // "/a.b/file.txt", "/a/file.x" stays as it is, and an empty or wildcard extension leaves the
  // path unchanged.
  if (extension.empty() || extension.find_first_of("*?") != std::string_view::npos) return path;
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) return path;
  return path + "." + std::string(extension);
}

std::optional<std::string> chooseFile(const FileRequest& request, QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setDirectory(pathToQt(request.initialDirectory));
  if (request.kind == FileKind::Directory) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    dialog.setNameFilters(qtFilters(request.filter));
    if (request.mode == FileMode::Save) {
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      // An overwrite confirmation appears only when the request asks for one.
      dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    } else {
      dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
  }
  if (!request.proposedName.empty()) dialog.selectFile(pathToQt(request.proposedName));
  // Cancel, or an accept with nothing selected, answers nullopt.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  std::string path = pathFromQt(dialog.selectedFiles().front());
  if (request.kind != FileKind::Directory && request.mode == FileMode::Save) {
    // The selected filter is found by matching its text against a fresh qtFilters list; no match
    // gives -1 and so the default extension.
    const int chosen = static_cast<int>(qtFilters(request.filter).indexOf(dialog.selectedNameFilter()));
    path = withDefaultExtension(path, saveExtension(request.filter, chosen, request.defaultExtension));
  }
  return path;
}

}  // namespace ravlo::gui
