// Takes the README's picture of the main window: the 15 by 15 bundled model filled by one build,
// the advanced menu shown with one pop-up open. Run under a virtual X server by
// scripts/screenshot-gui.sh.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <filesystem>
#include <iostream>
#include <string>

#include "gui/MainWindow.h"
#include "gui/QtUi.h"
#include "shell/Commands.h"
#include "shell/Desktop.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  // Exits with 2 for a missing output path and with 1 for any failure before or while taking the
  // picture.
  if (argc < 2) {
    std::cerr << "usage: ravlo-screenshot OUTPUT.png\n";
    return 2;
  }
  const std::string output = argv[1];
  const std::string data = ravlo::Application::bundledDataDirectory();
  if (data.empty()) {
    std::cerr << "ravlo-screenshot: no bundled data\n";
    return 1;
  }
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "ravlo-screenshot";
  // A fresh scratch directory is made each run, with its "out" subdirectory, so nothing left from
  // an earlier run shows in the picture; it is removed again after the event loop.
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch / "out");
  ravlo::desktop::Startup startup(scratch.string(), data);

  ravlo::GridView::setPaintedBefore(true);
  ravlo::QtUi ui;
  ravlo::MainWindow window(ui, startup.registry());
  window.app().start(scratch.string());
  ravlo::desktop::changeDirectory(data);
  if (!window.app().openTemplate(data + "/model3.skb")) return 1;
  // A fixed seed makes the build fill the model the same way on every run.
  window.app().seedRandom(7);
  window.resize(760, 700);
  window.show();
  window.runMenuCommand(ravlo::cmd::MakeBasicCrossword);
  window.runMenuCommand(ravlo::cmd::GoToAdvanced);
  window.setWindowTitle(QStringLiteral("The Ravlo - model3.skb"));

  int code = 1;
  // After 300 ms the "&Generate" menu is opened with its fourth entry highlighted; value(3) gives
  // null when the menu has fewer entries.
  QTimer::singleShot(300, &window, [&] {
    for (QAction* top : window.menuBar()->actions()) {
      if (top->text() == QStringLiteral("&Generate")) {
        window.menuBar()->setActiveAction(top);
        if (QMenu* menu = top->menu()) menu->setActiveAction(menu->actions().value(3));
      }
    }
  });
  // After 900 ms the window's frame is grabbed and saved; code becomes 0 only if the save
  // succeeds, and the open pop-up is closed before quitting.
  QTimer::singleShot(900, &window, [&] {
    const QRect frame = window.frameGeometry();
    const QPixmap shot = window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    code = shot.save(QString::fromStdString(output)) ? 0 : 1;
    if (QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) popup->close();
    qapp.quit();
  });
  qapp.exec();
  std::filesystem::remove_all(scratch);
  return code;
}
