// The modal dialogs the main window and the grid view open, behind one interface, so that a test
// can answer them and the window does not depend on how each dialog is drawn.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shell/Application.h"

class QWidget;

namespace ravlo {

// What the first-crossword wizard (GadTDialog) ends with: the picture clicked and the count.
struct WizardChoice {
  int pictureId = 102;
  int count = 3;
};

// The two fields of the size dialog (TSizeDialog) as typed.
struct SizeTexts {
  std::string height;
  std::string width;
};

class Modals {
public:
  virtual ~Modals() = default;
  // GadTDialog; nullopt for Cancel.
  virtual std::optional<WizardChoice> firstCrosswordWizard() = 0;
  // TQ4AboutDlg (both About items).
  virtual void aboutBox() = 0;
  // TSizeDialog starting with the texts given; the texts entered, or nullopt for Cancel.
  virtual std::optional<SizeTexts> sizeDialog(const SizeTexts& start) = 0;
  // Sletdia, the delete wizard, over the application's counting and deleting.
  virtual void deleteWizard(Application& app) = 0;
  // ManiDia, Change contens: its buttons call the application's contents operations.
  virtual void contentsDialog(Application& app) = 0;
  // The dialogs the application asks its window for (AppWindow).
  virtual bool parameterDialog(Application& app, OpTransport& buffer) = 0;
  virtual bool forcedWordDialog(ForcedWordDialogData& data) = 0;
  virtual std::optional<int> languageDialog(int current) = 0;
  virtual AnagramDialogHost* anagramDialogs(Application& app) = 0;
  // AnaDialog: its four search buttons call the application's pressAnagramButton.
  virtual void anagramSearch(Application& app) = 0;
  virtual WalkEditorView* walkEditorView() = 0;
};

// The dialogs of the desktop program, owned by `parent`.
std::unique_ptr<Modals> makeModals(QWidget* parent);

}  // namespace ravlo
