// The grid window driven by real key and mouse events: cursor, typing, clue toggles, the beeps
// that refuse edits, the size and zoom dialogs, and what the painting puts on screen.
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "support/GuiHarness.h"

using namespace ravlo;
using namespace ravlo::test;

namespace {

// A fixture whose window shows the empty 10 by 10 model with editing allowed.
struct Editing : GuiFixture {
  // Shows the window, then runs Write and correct once, which turns editing on (running it a
  // second time turns it off again); the focus goes to the grid view so that key clicks reach it.
  Editing() {
    show();
    window->runMenuCommand(cmd::WriteAndCorrect);
    view().setFocus();
  }
  GridView& view() { return window->gridView(); }
  QWidget* surface() { return view().viewport(); }
  // Returns a reference into the model's grid so that tests can read and set a square's fields
  // directly; columns and rows count from 1, so the last column is the model's width.
  Kpoint& square(int c, int r) { return *app().model().grid.square(c, r); }
  // Adds half the square height in both directions, since squares are as wide as they are high:
  // with s = 30 the point is the origin plus (15, 15).
  QPoint centre(int c, int r) {
    const int s = view().squareHeight();
    return view().squareOrigin(c, r) + QPoint(s / 2, s / 2);
  }
  void clickSquare(int c, int r, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(surface(), button, {}, centre(c, r));
  }
  void type(const char* keysToType) { QTest::keyClicks(&view(), QString::fromLatin1(keysToType)); }
  // Repaints at once, before grabbing, so the image shows the current state and the view's paint
  // count goes up.
  QImage picture() {
    surface()->repaint();
    return surface()->grab().toImage();
  }
};

}  // namespace

class GridViewTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  // The painted-before flag is static and shared by every test; setting it before each one keeps
  // the first painting from opening the wizard.
  void init() { GridView::setPaintedBefore(true); }

  // A is typed into column w - 1, and B lands in column w; the cursor cannot go past column w, so
  // C overwrites B.
  void typingRunsToTheEdgeAndOverwritesTheLastSquare() {
    Editing e;
    const int w = e.app().model().width();
    e.clickSquare(w - 1, 2);
    e.type("ABC");
    QCOMPARE(e.square(w - 1, 2).letter, 'A');
    QCOMPARE(e.square(w, 2).letter, 'C');
    QCOMPARE(e.view().cursorColumn(), w);
    QVERIFY(e.app().model().modified);
  }

  // The Down arrow both moves the cursor and makes typing go downwards; lower-case keys are stored
  // as capitals.
  void typingDownwardsAfterAnArrowKey() {
    Editing e;
    e.clickSquare(3, 3);
    QTest::keyClick(&e.view(), Qt::Key_Down);
    QCOMPARE(e.view().cursorRow(), 4);
    e.type("xy");
    QCOMPARE(e.square(3, 4).letter, 'X');
    QCOMPARE(e.square(3, 5).letter, 'Y');
    QCOMPARE(e.view().direction(), GridView::Direction::Vertical);
  }

  // On column 1, Backspace blanks the square and keeps the cursor there. Typing RS then writes
  // columns 1 and 2 and leaves the cursor on 3; Backspace steps back to column 2 and blanks it.
  void backspaceOnTheFirstColumnBlanksItWithoutMoving() {
    Editing e;
    e.clickSquare(1, 1);
    e.type("Q");
    e.clickSquare(1, 1);
    QTest::keyClick(&e.view(), Qt::Key_Backspace);
    QCOMPARE(e.square(1, 1).letter, ' ');
    QCOMPARE(e.view().cursorColumn(), 1);
    e.type("RS");
    QTest::keyClick(&e.view(), Qt::Key_Backspace);
    QCOMPARE(e.square(2, 1).letter, ' ');
    QCOMPARE(e.view().cursorColumn(), 2);
  }

  void rightClickTwiceLeavesAClueWithQuestionMarks() {
    Editing e;
    e.clickSquare(4, 4, Qt::RightButton);
    QVERIFY(e.square(4, 4).isClue());
    QCOMPARE(e.square(4, 4).text, std::string("??"));
    e.square(4, 4).setText("Capital of France");
    e.clickSquare(4, 4, Qt::RightButton);
    QVERIFY(!e.square(4, 4).isClue());
    QCOMPARE(e.square(4, 4).letter, ' ');
    e.clickSquare(4, 4, Qt::RightButton);
    QCOMPARE(e.square(4, 4).text, std::string("??"));
  }

  // A letter typed onto a clue square costs one beep; the square stays a clue and the cursor does
  // not move.
  void typingOntoAClueSquareBeepsAndKeepsIt() {
    Editing e;
    e.clickSquare(5, 5, Qt::RightButton);
    e.clickSquare(5, 5);
    const int beeps = e.ui.beeps;
    e.type("A");
    QCOMPARE(e.ui.beeps, beeps + 1);
    QVERIFY(e.square(5, 5).isClue());
    QCOMPARE(e.view().cursorColumn(), 5);
  }

  // With editing off, the typed letter, the Right arrow and the right click each give one beep,
  // three in all. The letter stays 0, as it is in an untouched square, and the model is not marked
  // as modified.
  void editingWithoutPermissionBeepsAndChangesNothing() {
    Editing e;
    e.window->runMenuCommand(cmd::WriteAndCorrect);  // off again
    QVERIFY(!e.app().respectGivenLetters());
    e.clickSquare(2, 2);  // the cursor moves in every mode
    QCOMPARE(e.view().cursorColumn(), 2);
    const int beeps = e.ui.beeps;
    e.type("A");
    QTest::keyClick(&e.view(), Qt::Key_Right);
    e.clickSquare(2, 2, Qt::RightButton);
    QCOMPARE(e.ui.beeps, beeps + 3);
    QCOMPARE(e.square(2, 2).letter, char(0));
    QVERIFY(!e.square(2, 2).isClue());
    QCOMPARE(e.view().cursorColumn(), 2);
    QVERIFY(!e.app().model().modified);
  }

  // The point s pixels right of the last column's origin lies on the frame line, so the click is
  // ignored; one pixel further left, it still hits column w.
  void clickOnTheRightOrBottomFrameLineIsOutside() {
    Editing e;
    e.clickSquare(3, 3);
    const int s = e.view().squareHeight();
    const int w = e.app().model().width();
    const int h = e.app().model().height();
    const QPoint rightLine = e.view().squareOrigin(w, 2) + QPoint(s, 1);
    QTest::mouseClick(e.surface(), Qt::LeftButton, {}, rightLine);
    QCOMPARE(e.view().cursorColumn(), 3);
    const QPoint bottomLine = e.view().squareOrigin(2, h) + QPoint(1, s);
    QTest::mouseClick(e.surface(), Qt::LeftButton, {}, bottomLine);
    QCOMPARE(e.view().cursorRow(), 3);
    QTest::mouseClick(e.surface(), Qt::LeftButton, {}, rightLine - QPoint(1, 0));
    QCOMPARE(e.view().cursorColumn(), w);
  }

  // After scrolling by 2 units, a point just inside the margin lies 2 * kScrollUnit + 1 pixels
  // into the grid. With a unit of 20 and s = 30, that is 41 / 30 + 1, which is row 2.
  void hitTestFollowsTheScrollPosition() {
    Editing e;
    e.view().verticalScrollBar()->setValue(2);
    QVERIFY(QTest::qWaitFor([&] { return e.view().verticalScrollBar()->value() == 2; }));
    const auto hit = e.view().hitTest(QPoint(GridView::kMargin + 1, GridView::kMargin + 1));
    const int s = e.view().squareHeight();
    QVERIFY(s > 0);
    const int expectRow = (2 * GridView::kScrollUnit + 1) / s + 1;
    QVERIFY(hit);
    QCOMPARE(hit->second, expectRow);
  }

  // The first answer, 4, is below 5, so it is refused with a stop message, and the dialog opens
  // again showing what was typed. The answer 200 then gives a zoom of 2.0, because the value is a
  // percentage.
  void zoomStartsAt109AndRefusesFour() {
    Editing e;
    e.ui.texts = {std::string("4"), std::string("200")};
    e.window->runMenuCommand(cmd::Zoom);
    QCOMPARE(e.ui.textRequests.size(), size_t(2));
    QCOMPARE(e.ui.textRequests[0].initial, std::string("109.0"));
    QCOMPARE(e.ui.textRequests[0].title, std::string("Zoom"));
    QCOMPARE(e.ui.textRequests[0].prompt, std::string("Set Zomm"));
    QCOMPARE(e.ui.textRequests[0].maxLength, size_t(7));
    QCOMPARE(e.ui.textRequests[1].initial, std::string("4"));
    QCOMPARE(e.ui.messages.size(), size_t(1));
    QCOMPARE(e.ui.messages[0].text, std::string("The value for Zoom-value has to be between 5 and 3000"));
    QCOMPARE(e.ui.messages[0].caption, std::string("Wrong input"));
    QCOMPARE(e.ui.messages[0].icon, Icon::Stop);
    QCOMPARE(e.view().zoom(), 2.0);
  }

  // The fake interface has no text to give, so the dialog ends without an answer and the zoom
  // stays where it started.
  void zoomCancelKeepsTheZoom() {
    Editing e;
    e.window->runMenuCommand(cmd::Zoom);
    QCOMPARE(e.view().zoom(), GridView::kStartZoom);
  }

  // The square height is the surface height times the zoom divided by (rows + 2). With 2 rows and
  // a height of 60, that is 60 * 0.05 / 4 = 0.75, truncated to 0. The view must still paint, and
  // the hit test finds nothing; a right click at the margin still makes (1, 1) a clue.
  void tinyModelAtTheSmallestZoomIsStillDrawn() {
    Editing e;
    e.app().model().grid.resize(2, 2);
    e.square(1, 1).textFlag = true;
    e.square(2, 2).setLetter('W');
    e.ui.texts = {std::string("5")};
    e.window->runMenuCommand(cmd::Zoom);
    QCOMPARE(e.view().zoom(), 0.05);
    // A window this low makes the squares 0 pixels high.
    e.view().setMaximumHeight(60);
    QTRY_VERIFY(e.surface()->height() * 0.05 / 4 < 1);
    const int before = e.view().paintCount();
    e.picture();
    QVERIFY(e.view().paintCount() > before);
    QCOMPARE(e.view().squareHeight(), 0);
    QVERIFY(!e.view().hitTest(QPoint(GridView::kMargin, GridView::kMargin)));
    QTest::mouseClick(e.surface(), Qt::RightButton, {}, QPoint(GridView::kMargin, GridView::kMargin));
    QVERIFY(e.square(1, 1).isClue());
  }

  // When both values are bad, the width's message comes first; a height that is not a number
  // counts as out of range.
  void changeSizeRefusesTheBoundAndClampsTheCursor_data() {
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("message");
    QTest::newRow("width 2") << "5" << "2" << "The value for Width has to be between 3 and 40";
    QTest::newRow("width 41") << "5" << "41" << "The value for Width has to be between 3 and 40";
    QTest::newRow("height 2") << "2" << "5" << "The value for Hight has to be between 3 and 40";
    QTest::newRow("not a number") << "abc" << "5" << "The value for Hight has to be between 3 and 40";
    QTest::newRow("both bad: width first") << "99" << "0" << "The value for Width has to be between 3 and 40";
  }

  // The cursor starts at (10, 10). The first answer is refused, and the second, 4 high by 6 wide,
  // is applied; the letter Z then lands on (6, 4), so the cursor was moved inside the new bounds.
  void changeSizeRefusesTheBoundAndClampsTheCursor() {
    QFETCH(QString, height);
    QFETCH(QString, width);
    QFETCH(QString, message);
    Editing e;
    e.clickSquare(10, 10);
    e.dialogs->sizeAnswers = {SizeTexts{height.toStdString(), width.toStdString()}, SizeTexts{"4", "6"}};
    e.window->runMenuCommand(cmd::ChangeSize);
    QCOMPARE(e.dialogs->sizeStarts.size(), size_t(2));
    QCOMPARE(e.dialogs->sizeStarts[0].height, std::string("10"));
    QCOMPARE(e.dialogs->sizeStarts[1].width, width.toStdString());  // opened again as typed
    QCOMPARE(e.ui.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(e.ui.messages[0].text), message);
    QCOMPARE(e.ui.messages[0].caption, std::string("Wrong input"));
    QCOMPARE(e.app().model().width(), 6);
    QCOMPARE(e.app().model().height(), 4);
    e.type("Z");
    QCOMPARE(e.square(6, 4).letter, 'Z');
  }

  // Clean turns letters into blanks but keeps clue squares and their text.
  void cleanBlanksLettersAndKeepsClues() {
    Editing e;
    e.clickSquare(1, 1);
    e.type("AB");
    e.clickSquare(5, 5, Qt::RightButton);
    e.square(5, 5).setText("clue");
    e.window->runMenuCommand(cmd::Clean);
    QCOMPARE(e.square(1, 1).letter, ' ');
    QCOMPARE(e.square(2, 1).letter, ' ');
    QCOMPARE(e.square(5, 5).text, std::string("clue"));
  }

  // What the painting puts where: the yellow cursor square, the red frame of width 3, a black
  // dot on a clue square, a thin line only where the display flag asks for one.
  void paintingPutsEachPartInItsPlace() {
    // At 600 pixels high with 10 rows, s is 600 * 1.09 / 12 = 54. The vertical line checked lies
    // at column 5's left edge, which is the right edge of column 4. There is a line there on row
    // 7, but not on row 8, where the display flag was cleared.
    Editing e;
    e.clickSquare(2, 3);
    e.clickSquare(6, 6, Qt::RightButton);
    e.square(4, 8).displayFlag1 = false;  // no line right of (4, 8)
    const QImage img = e.picture();
    const int s = e.view().squareHeight();
    QVERIFY(s > 10);
    const int h = e.app().model().height();
    QCOMPARE(s, static_cast<int>(e.surface()->height() * GridView::kStartZoom / (h + 2)));
    QCOMPARE(QColor(img.pixel(e.centre(2, 3))), QColor(255, 255, 0));
    QCOMPARE(QColor(img.pixel(e.centre(6, 6))), QColor(Qt::black));
    QCOMPARE(QColor(img.pixel(GridView::kMargin, e.centre(1, 5).y())), QColor(200, 0, 0));
    QCOMPARE(QColor(img.pixel(e.centre(3, 1).x(), GridView::kMargin)), QColor(200, 0, 0));
    const int lineX = e.view().squareOrigin(5, 1).x();
    QCOMPARE(QColor(img.pixel(lineX, e.centre(5, 7).y())), QColor(Qt::black));
    QCOMPARE(QColor(img.pixel(lineX, e.centre(5, 8).y())), QColor(Qt::white));
  }

  // The flag is cleared after the fixture is built, so that the first painting opens the wizard.
  // After the log is cleared, a second repaint must not log it again.
  void firstPaintingOpensTheWizardOnce() {
    GuiFixture f;
    GridView::setPaintedBefore(false);
    f.show();
    QTRY_VERIFY(f.ui.logged("modal:wizard"));
    f.ui.log.clear();
    f.window->gridView().viewport()->repaint();
    QTest::qWait(20);
    QVERIFY(!f.ui.logged("modal:wizard"));
  }
};

// Creates the application object and runs each private slot as a test, calling init before each
// one.
QTEST_MAIN(GridViewTest)
#include "GridViewTest.moc"
