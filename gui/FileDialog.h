// The program's file dialogs: its filters in the "Text (*.x)|*.x|" form turned into Qt's,
// the default extension, the initial directory and the proposed name of a FileRequest.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

#include "ground/UiPort.h"

class QWidget;

namespace ravlo::gui {

// "Templates (*.skb)|*.skb|All Files (*.*)|*.*|" -> "Templates (*.skb);;All Files (*)".
// The descriptions are kept; "*.*" becomes "*" so that names without a dot are listed too.
QStringList qtFilters(std::string_view filter);

// The path chosen with a default extension added the way the program's dialogs add it: only
// when the name has no extension of its own and the extension holds no wildcard.
std::string withDefaultExtension(const std::string& path, std::string_view extension);

// The extension a save adds to a name typed without one, given the filter chosen in the dialog
// (its index among the filter's entries): the one that filter's first pattern names ("*.ipuz"
// gives "ipuz"), else, for a pattern with a wildcard ("*.0??", "*.*") or no filter, the default
// extension.
std::string saveExtension(std::string_view filter, int chosenFilter, std::string_view defaultExtension);

// Shows the dialog (Qt's own, so it looks and behaves the same everywhere); the path in the
// file system's bytes, or nullopt for Cancel. A directory request chooses a directory. A save
// adds saveExtension's extension to a name typed without one.
std::optional<std::string> chooseFile(const FileRequest& request, QWidget* parent = nullptr);

}  // namespace ravlo::gui
