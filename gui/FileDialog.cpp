// The program's file dialogs over QFileDialog.
#include "gui/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "gui/GuiText.h"

namespace ravlo::gui {

QStringList qtFilters(std::string_view filter) {
  QStringList parts = toQt(filter).split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) continue;
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      if (p == "*.*") p = "*";
    }
    QString description = parts[i];
    const qsizetype open = description.indexOf('(');
    if (open >= 0) description = description.left(open).trimmed();
    out << QStringLiteral("%1 (%2)").arg(description, patterns.join(' '));
  }
  return out;
}

std::string withDefaultExtension(const std::string& path, std::string_view extension) {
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
      dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    } else {
      dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
  }
  if (!request.proposedName.empty()) dialog.selectFile(pathToQt(request.proposedName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  std::string path = pathFromQt(dialog.selectedFiles().front());
  if (request.kind != FileKind::Directory && request.mode == FileMode::Save)
    path = withDefaultExtension(path, request.defaultExtension);
  return path;
}

}  // namespace ravlo::gui
