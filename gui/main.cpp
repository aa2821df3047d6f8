// The desktop program ravlo: start-up of the application object, the main window and the
// command-line step, then the event loop.
#include <QApplication>

#include <string>
#include <vector>

#include "gui/MainWindow.h"
#include "gui/QtUi.h"
#include "shell/AppState.h"
#include "shell/Desktop.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(ravlo::kApplicationName));

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

  ravlo::desktop::Startup startup;
  ravlo::QtUi ui;
  ravlo::MainWindow window(ui, startup.registry());
  startup.start(window.app(), args);
  window.show();
  return qapp.exec();
}
