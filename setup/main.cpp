// setup: the installer wizard, started from the installation medium.
//
//   setup                      the wizard, in the installer's language
//   setup --script ITEMS       an unattended run: ITEMS is a comma-separated list of button
//                              names (btnNext, btnBack, btnCancel, btnBrowse, btnOK, btnExit...)
//                              clicked one per window as the windows come, and grab:FILE.png
//                              items that save a picture of the window now shown. Messages go
//                              to standard error and questions are answered Yes. Exit status 3
//                              when the script does not fit the windows.
//   setup --language N         the texts of another installer language (6, 7, 10, 9), for tests
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/Registry.h"
#include "setup/Language.h"
#include "setup/Session.h"
#include "setup/SetupUi.h"

int main(int argc, char** argv) {
  using namespace ravlo::setup;
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Setup.exe"));

  int language = installerLanguage();
  QStringList script;
  bool scripted = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--script") == 0 && i + 1 < argc) {
      scripted = true;
      script = QString::fromLocal8Bit(argv[++i]).split(',', Qt::SkipEmptyParts);
    } else if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc) {
      language = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: setup [--script ITEMS] [--language N]\n");
      return 2;
    }
  }

  ravlo::platform::Registry registry(ravlo::platform::Registry::defaultStorePath());
  FileOps files;
  QtSetupUi screenUi(language);
  ScriptUi consoleUi;
  ravlo::UiPort& ui = scripted ? static_cast<ravlo::UiPort&>(consoleUi) : screenUi;

  Wizard wizard(systemEnvironment(language, ui, registry, files));
  screenUi.setParentWindow(wizard.background.get());
  QObject::connect(&wizard, &Wizard::terminateRequested, &app, [](int code) {
    QTimer::singleShot(0, [code] { QApplication::exit(code); });
  });

  std::unique_ptr<ScriptRunner> runner;
  if (scripted) {
    runner = std::make_unique<ScriptRunner>(wizard, script);
    QObject::connect(runner.get(), &ScriptRunner::scriptFailed, &app, [](const QString& why) {
      std::fprintf(stderr, "setup: script: %s\n", why.toLocal8Bit().constData());
      QApplication::exit(3);
    });
    // A script that waits for a window that never comes must not hang a test.
    QTimer::singleShot(300000, &app, [] {
      std::fprintf(stderr, "setup: script: no window for 300 seconds\n");
      QApplication::exit(3);
    });
  }
  wizard.start();
  return app.exec();
}
