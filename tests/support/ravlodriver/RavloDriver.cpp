// A Qt generic plugin for checking an installed desktop program as it stands: started with
// "ravlo -plugin ravlodriver:LOGFILE" (Qt's own option for loading input plugins), it closes the
// dialogs that open on their own, chooses "Make a basic crossword" from the simple menu, and
// closes the program when the command has ended, writing what it saw to LOGFILE.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGenericPlugin>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>

namespace {

// The command id of "Make a basic crossword".
constexpr int kMakeBasicCrossword = 11851;

class Driver : public QObject {
public:
  explicit Driver(const QString& logPath) : m_log(logPath) {
    m_log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    // Dialogs are answered by a timer of their own, since the command's nested event loops run
    // while the other timer's slot is still on the stack.
    connect(&m_dialogs, &QTimer::timeout, this, [this] { closeDialog(); });
    m_dialogs.start(100);
    connect(&m_start, &QTimer::timeout, this, [this] { startCommand(); });
    m_start.start(300);
    // A program that never gets as far ends anyway, so the check cannot hang.
    QTimer::singleShot(240000, this, [this] {
      write("gave up");
      QCoreApplication::exit(3);
    });
  }

private:
  void write(const QString& line) {
    QTextStream(&m_log) << line << '\n';
    m_log.flush();
  }

  void closeDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
      write("message " + box->windowTitle() + ": " + box->text().replace('\n', ' '));
    else
      write("dialog " + dialog->windowTitle());
    dialog->reject();
  }

  static QMainWindow* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible()) return main;
    return nullptr;
  }

  void startCommand() {
    QMainWindow* window = mainWindow();
    // Ready once the window shows with its menu free (the wizard of the first painting closed).
    if (!window || QApplication::activeModalWidget() || !window->menuBar()->isEnabled()) return;
    QAction* make = nullptr;
    for (QAction* a : window->findChildren<QAction*>())
      if (a->data().toInt() == kMakeBasicCrossword) make = a;
    m_start.stop();
    if (!make) {
      write("no item " + QString::number(kMakeBasicCrossword));
      QCoreApplication::exit(2);
      return;
    }
    write("title " + window->windowTitle());
    write("chose " + make->text());
    make->trigger();  // returns when the command has ended
    write("status " + window->statusBar()->currentMessage());
    write("ended");
    window->close();
  }

  QFile m_log;
  QTimer m_dialogs;
  QTimer m_start;
};

}  // namespace

class RavloDriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ravlodriver.json")

public:
  QObject* create(const QString& key, const QString& specification) override {
    if (key.compare(QLatin1String("ravlodriver"), Qt::CaseInsensitive) != 0) return nullptr;
    return new Driver(specification);
  }
};

#include "RavloDriver.moc"
