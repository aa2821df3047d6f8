// "Set up fuzzy parameters" driven by typing and clicking: the values stored, the range
// messages one at a time, Cancel putting every value back, Save and Load inside the dialog.
#include "gui/OpDia.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "support/DialogDriver.h"
#include "support/FakeUi.h"
#include "support/Files.h"

using namespace ravlo;
using ravlo::test::click;
using ravlo::test::FakeUi;
using ravlo::test::playDialogs;
using ravlo::test::retype;

namespace {

// What the application does around the dialog: the dialog itself on the buffer, the Save and
// Load buttons over the parameter file functions, the file dialogs answered by the fake port.
class Host : public ParameterDialogHost {
public:
  Host(FuzzyParameters& params, FakeUi& ui) : m_params(params), m_ui(ui) {}
  bool showParameterDialog(OpTransport& buffer) override {
    gui::OpDia dialog(
        buffer,
        [this](const OpTransport& b) { return saveParametersFromDialog(b, m_params, *this, m_ui); },
        [this](OpTransport& b) { return loadParametersIntoDialog(b, m_params, *this, m_ui); });
    return dialog.exec() == QDialog::Accepted;
  }
  std::optional<std::string> chooseParameterFileToSave() override { return FakeUi::next(m_ui.files); }
  std::optional<std::string> chooseParameterFileToOpen() override { return FakeUi::next(m_ui.files); }

private:
  FuzzyParameters& m_params;
  FakeUi& m_ui;
};

using Step = std::function<void(QWidget*)>;

// Types `text` into the field of buffer position `field`.
Step typeInto(int field, QString text, Step then) {
  return [=](QWidget* d) {
    retype(d, kOpControlIds[static_cast<size_t>(field)], text);
    then(d);
  };
}
Step pressOk() { return [](QWidget* d) { click(d, 1); }; }
Step pressCancel() { return [](QWidget* d) { click(d, 2); }; }

FuzzyParameters startValues() {
  FuzzyParameters p;
  p.smallReturn = 2;
  p.smallReturnSeconds = 3;
  p.smallReturnsBeforeBig = 4;
  p.bigReturn = 5;
  return p;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<Step>)
Q_DECLARE_METATYPE(FuzzyParameters)

class OpDiaTest : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void changeParameters_data() {
    QTest::addColumn<std::vector<Step>>("steps");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<FuzzyParameters>("expected");

    FuzzyParameters typed = startValues();
    typed.acceptPercent = 50;
    typed.keepLimit = 200;
    typed.bigReturn = 7;
    QTest::newRow("values typed and OK") << std::vector<Step>{typeInto(0, "50", typeInto(1, "200", typeInto(6, "7", pressOk())))}
                                         << true << QStringList{} << typed;

    QTest::newRow("Cancel keeps the values") << std::vector<Step>{typeInto(0, "50", pressCancel())} << false
                                             << QStringList{} << startValues();

    // 0 percent is refused; the dialog comes back as the user left it and Cancel then puts
    // back all seven values, also those stored before the failing one.
    QTest::newRow("percent 0, then Cancel")
        << std::vector<Step>{typeInto(1, "300", typeInto(0, "0", pressOk())),
                             [](QWidget* d) {
                               QCOMPARE(ravlo::test::textOf(d, 114), QString("0"));
                               QCOMPARE(ravlo::test::textOf(d, 115), QString("300"));
                               click(d, 2);
                             }}
        << false << QStringList{"Wrong input: The value for Percent who is to be used has to be between 1 and 100"}
        << startValues();

    // Two bad values: the first is reported, then (after it is mended) the second.
    FuzzyParameters mended = startValues();
    mended.keepLimit = 20;
    mended.smallReturn = 9;
    QTest::newRow("messages one at a time")
        << std::vector<Step>{typeInto(1, "5", typeInto(3, "0", pressOk())), typeInto(1, "20", pressOk()),
                             typeInto(3, "9", pressOk())}
        << true
        << QStringList{"Wrong input: The value for Number to be saved has to be between 10 and 1000",
                       "Wrong input: The value for Little jump number has to be between 1 and 1000"}
        << mended;

    // A field takes three typed digits: "12345" becomes 123.
    FuzzyParameters cut = startValues();
    cut.keepLimit = 123;
    QTest::newRow("three digits typed") << std::vector<Step>{typeInto(1, "12345", pressOk())} << true
                                        << QStringList{} << cut;

    // Letters after the digits are ignored as atol does; a field of letters is 0.
    QTest::newRow("letters read as 0")
        << std::vector<Step>{typeInto(6, "x", pressOk()), pressCancel()} << false
        << QStringList{"Wrong input: The value for Big jump number has to be between 1 and 1000"}
        << startValues();
  }

  void changeParameters() {
    QFETCH(std::vector<Step>, steps);
    QFETCH(bool, accepted);
    QFETCH(QStringList, messages);
    QFETCH(FuzzyParameters, expected);
    FakeUi ui;
    FuzzyParameters params = startValues();
    Host host(params, ui);
    playDialogs(steps);
    QCOMPARE(ravlo::changeParameters(params, host, ui), accepted);
    QStringList shown;
    for (const auto& m : ui.messages) shown << QString::fromStdString(m.caption + ": " + m.text);
    QCOMPARE(shown, messages);
    QVERIFY(params == expected);
  }

  // Save writes the fields as they stand; Load fills the fields from a file, a value of four
  // digits included, and OK keeps it whole.
  void saveAndLoadInsideTheDialog() {
    QTemporaryDir dir;
    const std::string saved = dir.path().toStdString() + "/saved.par";
    const std::string big = dir.path().toStdString() + "/big.par";
    ravlo::test::writeFile(big, "4\t// Versions nummer\n7\n1000\n5000\n1\n2\n3\n4\n");
    FakeUi ui;
    ui.files = {saved, big};
    FuzzyParameters params = startValues();
    Host host(params, ui);
    playDialogs({[](QWidget* d) {
      retype(d, 114, "42");
      click(d, gui::OpDia::kSaveButton);
      click(d, gui::OpDia::kLoadButton);
      QCOMPARE(ravlo::test::textOf(d, 115), QString("1000"));
      QCOMPARE(ravlo::test::textOf(d, 120), QString("5000"));
      click(d, 1);
    }});
    QVERIFY(ravlo::changeParameters(params, host, ui));
    QCOMPARE(QString::fromStdString(ravlo::test::readFile(saved)),
             QString("4\t// Versions nummer\n42\t// procent brug\n60\t// saml max \n999\t// blandt max\n"
                     "2\t// AGrclille\n3\t// AGtidlille\n4\t// AGstortit\n5\t// AGantalrcstor\n"));
    QCOMPARE(params.acceptPercent, 7);
    QCOMPARE(params.keepLimit, 1000);
    QCOMPARE(params.replaceBudget, 5000);
    QVERIFY(ui.messages.empty());
  }
};

QTEST_MAIN(OpDiaTest)
#include "OpDiaTest.moc"
