// The modal dialogs the main window and the grid view open, behind one interface, so that a test
// can answer them and the window does not depend on how each dialog is drawn.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "shell/Application.h"

namespace ravlo {

class MainWindow;

// What the first-crossword wizard (GadTDialog) ends with: the picture clicked and the count.
struct WizardChoice {
  int pictureId = 102;
  int count = 3;
};

// A model size as the size dialog (TSizeDialog) returns it, already checked.
struct GridSize {
  int width = 0;
  int height = 0;
};

class Modals {
public:
  virtual ~Modals() = default;
  // GadTDialog; nullopt for Cancel.
  virtual std::optional<WizardChoice> firstCrosswordWizard() = 0;
  // TQ4AboutDlg (both About items).
  virtual void aboutBox() = 0;
  // TSizeDialog starting with the size given; it refuses a bad size itself and asks again. The
  // size entered, or nullopt for Cancel.
  virtual std::optional<GridSize> sizeDialog(GridSize start) = 0;
  // The zoom dialog starting with the zoom given, refusing a bad value itself; the new zoom, or
  // nullopt for Cancel.
  virtual std::optional<double> zoomDialog(double zoom) = 0;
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

// The dialogs of the desktop program, opened over `window`.
std::unique_ptr<Modals> makeModals(MainWindow& window);

}  // namespace ravlo
