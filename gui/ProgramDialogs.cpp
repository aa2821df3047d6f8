// The desktop program's own dialogs behind the Modals interface of the main window.
#include "gui/Modals.h"

#include "gui/AnaDialog.h"
#include "gui/GadTDialog.h"
#include "gui/MainWindow.h"
#include "gui/ManiDia.h"
#include "gui/OpDia.h"
#include "gui/Sletdia.h"
#include "gui/SprogDialog.h"
#include "gui/TQ4AboutDlg.h"
#include "gui/TSizeDialog.h"
#include "gui/TTvangDialog.h"
#include "gui/ZoomDialog.h"

namespace ravlo {
namespace {

// Opens the program's own dialog classes over the main window and wires each to the Application
// calls it needs. Every method blocks in exec until its dialog closes.
class ProgramDialogs : public Modals {
public:
  // The window is still being built when this is made: it is asked for its parts only when a
  // dialog opens.
  explicit ProgramDialogs(MainWindow& window) : m_window(window) {}

  std::optional<WizardChoice> firstCrosswordWizard() override {
    // The wizard is handed Application::programDataFile. Its picture id and count are read only
    // after an accepted exec; otherwise the result is nullopt.
    gui::GadTDialog dialog(&Application::programDataFile, &m_window);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return WizardChoice{dialog.pictureId(), dialog.count()};
  }

  void aboutBox() override { gui::TQ4AboutDlg(&m_window).exec(); }

  std::optional<GridSize> sizeDialog(GridSize start) override {
    // The dialog gets the start width and height together with the window's UI port. The result
    // keeps the same width-then-height order.
    gui::TSizeDialog dialog(start.width, start.height, m_window.ui(), &m_window);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return GridSize{dialog.width(), dialog.height()};
  }

  std::optional<double> zoomDialog(double zoom) override {
    return gui::ZoomDialog::ask(zoom, m_window.ui(), &m_window);
  }

  void deleteWizard(Application& app) override {
    gui::Sletdia(app.state().savingPlace, m_window.ui(), &m_window).exec();
  }

  void contentsDialog(Application& app) override {
    // Each action forwards to Application. Capturing app by reference holds because the dialog
    // opens and closes within this call.
    gui::ManiDia::Actions actions;
    actions.add = [&app](const std::string& word) { app.contentsAdd(word); };
    actions.remove = [&app](const std::string& word) { app.contentsDelete(word); };
    actions.test = [&app](const std::string& word) { app.contentsTest(word); };
    actions.clearAll = [&app] { app.contentsClearAll(); };
    gui::ManiDia(std::move(actions), &m_window).exec();
  }

  bool parameterDialog(Application& app, OpTransport& buffer) override {
    // OpDia edits buffer in place: OK copies its fields into buffer and Cancel leaves buffer as it
    // was. The return value tells the caller which of the two happened.
    gui::OpDia dialog(
        buffer, [&app](const OpTransport& b) { return app.saveParametersFromDialog(b); },
        [&app](OpTransport& b) { return app.loadParametersIntoDialog(b); }, &m_window);
    return dialog.exec() == QDialog::Accepted;
  }

  bool forcedWordDialog(ForcedWordDialogData& data) override {
    return gui::TTvangDialog(data, m_window.ui(), &m_window).exec() == QDialog::Accepted;
  }

  std::optional<int> languageDialog(int current) override {
    return gui::SprogDialog::ask(current, &m_window);
  }

  AnagramDialogHost* anagramDialogs(Application&) override { return gui::AnaDialog::active(); }

  void anagramSearch(Application& app) override {
    gui::AnaDialog dialog([&app](int id) { app.pressAnagramButton(id); }, m_window.ui(), &m_window);
    dialog.exec();
  }

  // The pointer leads into the window's grid view, so it stays valid as long as the window does.
  WalkEditorView* walkEditorView() override { return &m_window.gridView().walkEditor(); }

private:
  MainWindow& m_window;
};

}  // namespace

std::unique_ptr<Modals> makeModals(MainWindow& window) { return std::make_unique<ProgramDialogs>(window); }

}  // namespace ravlo
