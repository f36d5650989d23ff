/*
 * Tries tab, click, setFocus(), typing and a double click on the box, none of which may leave
 * focus, new text or a selection; then reads the background colour from painted pixels.
 */
#include "platform/widgets/read_only_box.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

class ReadOnlyBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void neverKeepsTheFocusNorTakesTyping();
    void colours();
};

void ReadOnlyBoxTest::neverKeepsTheFocusNorTakesTyping()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("before"));
    auto *box = new ReadOnlyBox;
    box->setText(QStringLiteral("10"));
    layout->addWidget(button);
    layout->addWidget(box);
    window.show();
    window.activateWindow();
    // hasFocus() is false in an inactive window, so without this wait the focus checks would prove
    // nothing.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    button->setFocus();
    QVERIFY(button->hasFocus());
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!box->hasFocus());
    // Given the focus by the program, it leaves no control focused.
    box->setFocus();
    QVERIFY(!box->hasFocus());
    QCOMPARE(window.focusWidget(), nullptr);
    // keyClicks() sends straight to the box, focused or not, so only the read-only state keeps the
    // text at 10.
    QTest::keyClicks(box, "25");
    QCOMPARE(box->text(), QStringLiteral("10"));
    QTest::mouseDClick(box, Qt::LeftButton);
    QVERIFY(!box->hasSelectedText());
    QVERIFY(box->isEnabled());
    QCOMPARE(box->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(box->contextMenuPolicy(), Qt::NoContextMenu);
}

void ReadOnlyBoxTest::colours()
{
    ReadOnlyBox box;
    box.setColours(Qt::white, QColor(0, 128, 0));
    box.setText(QStringLiteral("0"));
    box.resize(25, 20);
    const QImage image = box.grab().toImage();
    // x = 20 of 25 lies right of the short text, so the pixel is plain background.
    QCOMPARE(image.pixelColor(20, 10), QColor(0, 128, 0));
}

QTEST_MAIN(ReadOnlyBoxTest)
#include "read_only_box_test.moc"
