// A Qt generic plugin for checking an installed desktop program as it stands: started with
// "ravlo -plugin ravlodriver:LOGFILE" (Qt's own option for loading input plugins), it answers the
// first-crossword wizard with Model 1 and one crossword, then chooses "Make a basic crossword"
// from the simple menu and, when that has ended, "Help Topics", and closes the program, writing
// what it saw to LOGFILE: whether each wizard picture was drawn from its model ("picture ID
// drawn" or "picture ID grey") and the help page the program asked the desktop to open ("help
// PATH", the page is not opened). Any other dialog or message is logged and closed.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGenericPlugin>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

namespace {

// The command ids of "Make a basic crossword" and "Help Topics".
constexpr int kMakeBasicCrossword = 11851;
constexpr int kHelpTopics = 901;
// The wizard's first picture (Model 1) and its count list, by their control ids.
constexpr const char* kFirstPicture = "102";
constexpr const char* kCountList = "114";
constexpr int kPictureIds[] = {102, 103, 104, 105, 106, 107};
// The colour of a picture whose model could not be read.
const QColor kGrey(200, 200, 200);

class Driver : public QObject {
  Q_OBJECT

public:
  explicit Driver(const QString& logPath) : m_log(logPath) {
    m_log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    // Local files the program asks the desktop to open (the help pages) come here instead.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openFile");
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

public Q_SLOTS:
  void openFile(const QUrl& url) {
    const QString path = url.toLocalFile();
    write("help " + path + (QFileInfo(path).isFile() ? QString() : QStringLiteral(" (missing)")));
  }

private:
  void write(const QString& line) {
    QTextStream(&m_log) << line << '\n';
    m_log.flush();
  }

  void closeDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
      write("message " + box->windowTitle() + ": " + box->text().replace('\n', ' '));
      dialog->reject();
      return;
    }
    auto* picture = dialog->findChild<QWidget*>(kFirstPicture);
    auto* count = dialog->findChild<QComboBox*>(kCountList);
    if (!m_wizardAnswered && picture && count) {
      m_wizardAnswered = true;
      write("wizard " + dialog->windowTitle());
      for (int id : kPictureIds) {
        auto* label = dialog->findChild<QLabel*>(QString::number(id));
        const QImage image = label ? label->pixmap().toImage() : QImage();
        const bool drawn =
            !image.isNull() && image.pixelColor(image.width() / 2, image.height() / 2) != kGrey;
        write(QStringLiteral("picture %1 %2").arg(id).arg(drawn ? "drawn" : "grey"));
      }
      count->setCurrentIndex(0);
      const QPointF at(picture->width() / 2.0, picture->height() / 2.0);
      QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(picture, &press);
      return;
    }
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
    if (!window || !m_wizardAnswered || QApplication::activeModalWidget() ||
        !window->menuBar()->isEnabled())
      return;
    QAction* make = nullptr;
    QAction* help = nullptr;
    for (QAction* a : window->findChildren<QAction*>()) {
      if (a->data().toInt() == kMakeBasicCrossword) make = a;
      if (a->data().toInt() == kHelpTopics) help = a;
    }
    m_start.stop();
    if (!make || !help) {
      write("no item " + QString::number(make ? kHelpTopics : kMakeBasicCrossword));
      QCoreApplication::exit(2);
      return;
    }
    write("title " + window->windowTitle());
    write("chose " + make->text());
    make->trigger();  // returns when the command has ended
    write("status " + window->statusBar()->currentMessage());
    write("chose " + help->text());
    help->trigger();
    write("ended");
    window->close();
  }

  QFile m_log;
  QTimer m_dialogs;
  QTimer m_start;
  bool m_wizardAnswered = false;
};

}  // namespace

class RavloDriverPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "ravlodriver.json")

public:
  QObject* create(const QString& key, const QString& description) override {
    if (key.compare(QLatin1String("ravlodriver"), Qt::CaseInsensitive) != 0) return nullptr;
    return new Driver(description);
  }
};

#include "RavloDriver.moc"
