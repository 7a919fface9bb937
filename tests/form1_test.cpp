// The window as a user meets it: start-up, focus, clicks, refused readings and how every text
// fits its box. Runs on the offscreen platform unless another one is set; CTest runs it once
// per screen configuration in tests/screens/.
#include "form1.h"
#include "offscreen_main.h"
#include "reading.h"
#include "startup.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

using tessane::Form1;

namespace {

struct Dialog {
    bool shown = false;
    QString title;
    QString text;
};

// What a refused click costs the user: the message box it opens is read and closed again.
Dialog clickAndCloseDialog(Form1 &form) {
    Dialog seen;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen = {true, box->windowTitle(), box->text()};
            box->accept();
        }
    });
    watcher.start();
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    watcher.stop();
    return seen;
}

QString messageOf(const QString &text) {
    try {
        tessane::CalculateReading(text.toStdString());
    } catch (const tessane::ConversionError &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QStringList results(const Form1 &form) {
    return {form.Label9->text(), form.Label4->text(), form.Label6->text(), form.Label10->text()};
}

bool fitsWhole(const QFont &font, const QString &text, const QSize &room) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) <= room.width() &&
           metrics.boundingRect(text).right() < room.width() && metrics.height() <= room.height();
}

QSize roomFor(QWidget *control) {
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        return button->style()
            ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
            .size();
    }
    return static_cast<QLabel *>(control)->contentsRect().size();
}

QString textOf(QWidget *control) {
    if (auto *button = qobject_cast<QPushButton *>(control))
        return button->text();
    return static_cast<QLabel *>(control)->text();
}

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    // Typed key by key; a long text is pasted, as nobody types five thousand digits.
    void enter(const QString &text) {
        form->Text1->clear();
        if (text.size() > 100)
            form->Text1->insert(text);
        else
            QTest::keyClicks(form->Text1, text);
    }

    // Every text of the window is whole in its box, at the window's font where it fits and
    // otherwise at the largest size that fits.
    void verifyTextsFit() {
        for (QWidget *control : form->findChildren<QWidget *>()) {
            if (control == form->Text1 || !control->isWidgetType() ||
                (!qobject_cast<QLabel *>(control) && !qobject_cast<QPushButton *>(control)))
                continue;
            const QString text = textOf(control);
            const QSize room = roomFor(control);
            const QByteArray name = control->objectName().toUtf8();
            QVERIFY2(fitsWhole(control->font(), text, room), name + ": " + text.toUtf8());
            QCOMPARE(control->font().family(), form->font().family());
            if (control->testAttribute(Qt::WA_SetFont)) {
                // Shrunk only where the window's font does not fit, and no further than needed.
                QVERIFY2(!fitsWhole(form->font(), text, room), name);
                QFont larger = control->font();
                larger.setPixelSize(larger.pixelSize() + 1);
                QVERIFY2(!fitsWhole(larger, text, room), name);
            }
        }
    }

private slots:
    void init() {
        form = std::make_unique<Form1>();
        tessane::startProgram(*form);
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup() { form.reset(); }

    void platformAsAsked() {
        // Some runners (Wine) drop QT_QPA_PLATFORM silently; the run would then test another
        // platform than the one named.
        const QString asked = qEnvironmentVariable("QT_QPA_PLATFORM").section(':', 0, 0);
        QCOMPARE(QGuiApplication::platformName(), asked);
    }

    void screenConfigurationTookEffect() {
        const QByteArray expected = qgetenv("TESSANE_TEST_LOGICAL_DPI");
        if (expected.isEmpty())
            QSKIP("no expected DPI given");
        QCOMPARE(form->logicalDpiY(), expected.toInt());
        QCOMPARE(form->devicePixelRatioF(),
                 qEnvironmentVariable("TESSANE_TEST_DPR", "1").toDouble());
    }

    void startsMaximizedAndEmpty() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Tessane"));
        QTRY_VERIFY(form->isMaximized());
#ifdef Q_OS_WIN
        // Windows lets the borders of a maximized window hang over the work area's edges: the
        // frame covers the work area, and the window's inside lies within it.
        const QRect available = form->screen()->availableGeometry();
        QVERIFY(form->frameGeometry().contains(available));
        QVERIFY(available.contains(form->geometry()));
#else
        // Scaled frame margins may round a pixel off.
        const QSize available = form->screen()->availableGeometry().size();
        QVERIFY(std::abs(form->frameGeometry().width() - available.width()) <= 1);
        QVERIFY(std::abs(form->frameGeometry().height() - available.height()) <= 1);
#endif
        QVERIFY(form->Text1->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), form->Text1);
        QCOMPARE(results(*form), QStringList({"", "", "", ""}));
        QCOMPARE(form->Command1->text(), QStringLiteral("計算"));
        const QStringList captions = {
            form->Label1->text(), form->Label2->text(), form->Label3->text(), form->Label5->text(),
            form->Label7->text(), form->Label8->text(), form->Label11->text()};
        QCOMPARE(captions, QStringList({"スタッフの目盛り", "unit", "Tessane =", "p", "'",
                                        "corrected radius =", "\""}));
    }

    void applicationIdentity() {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Tessane"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral("1.00"));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.tessane.Tessane"));
        // The icon comes from inside the program, at the sizes title bars use.
        const QList<QSize> sizes = form->windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32)));
        QVERIFY(!form->windowIcon().pixmap(32).isNull());
    }

    void usesTheJapaneseGothicFont() {
        // The first face of the preference list that is installed, and really used.
        const QStringList preferred = {"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "VL PGothic",
                                       "Noto Sans CJK JP"};
        const QStringList installed = QFontDatabase::families();
        QString first;
        for (const QString &family : preferred)
            if (first.isEmpty() && installed.contains(family))
                first = family;
        QVERIFY2(!first.isEmpty(), "no Japanese Gothic face installed");
        const QFont font = form->font();
        QCOMPARE(font.family(), first);
        QCOMPARE(QFontInfo(font).family(), first);
        QCOMPARE(font.pointSize(), 36);
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        QVERIFY(!form->Text1->testAttribute(Qt::WA_SetFont));
        QVERIFY(!form->Label2->testAttribute(Qt::WA_SetFont));
    }

    void controlsInListOrder() {
        QStringList names;
        for (QObject *child : form->children())
            if (child->isWidgetType())
                names << child->objectName();
        QCOMPARE(names, QStringList({"Command1", "Text1", "Label11", "Label10", "Label9", "Label8",
                                     "Label7", "Label6", "Label5", "Label4", "Label3", "Label2",
                                     "Label1"}));
    }

    void geometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Command1") << "Command1" << QRect(3960, 4200, 1815, 720);
        QTest::newRow("Text1") << "Text1" << QRect(1320, 2040, 2775, 975);
        QTest::newRow("Label11") << "Label11" << QRect(13440, 7680, 615, 975);
        QTest::newRow("Label10") << "Label10" << QRect(12480, 7680, 855, 975);
        QTest::newRow("Label9") << "Label9" << QRect(8880, 6240, 1935, 975);
        QTest::newRow("Label8") << "Label8" << QRect(2880, 6240, 5655, 975);
        QTest::newRow("Label7") << "Label7" << QRect(11880, 7680, 375, 975);
        QTest::newRow("Label6") << "Label6" << QRect(10800, 7680, 855, 975);
        QTest::newRow("Label5") << "Label5" << QRect(9960, 7680, 495, 975);
        QTest::newRow("Label4") << "Label4" << QRect(8880, 7680, 735, 975);
        QTest::newRow("Label3") << "Label3" << QRect(3000, 7800, 5535, 855);
        QTest::newRow("Label2") << "Label2" << QRect(4680, 2160, 1815, 855);
        QTest::newRow("Label1") << "Label1" << QRect(1080, 720, 5175, 735);
    }

    void geometry() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        auto *control = form->findChild<QWidget *>(name);
        QVERIFY(control);
        const double perTwip = form->logicalDpiY() / 1440.0;
        const auto px = [&](int t) { return int(std::lround(t * perTwip)); };
        const QRect g = control->geometry();
        QCOMPARE(g.left(), px(twips.left()));
        QCOMPARE(g.top(), px(twips.top()));
        QCOMPARE(g.left() + g.width(), px(twips.left() + twips.width()));
        QCOMPARE(g.top() + g.height(), px(twips.top() + twips.height()));
        // The bottom row shares one bottom edge, 8655 twips down.
        if (name.startsWith("Label") && twips.bottom() + 1 == 8655)
            QCOMPARE(g.top() + g.height(), px(8655));
    }

    void geometryAtNinetySixDpi() {
        if (form->logicalDpiY() != 96)
            QSKIP("for 96 DPI only");
        QCOMPARE(form->Command1->geometry(), QRect(264, 280, 121, 48));
        QCOMPARE(form->Label11->geometry().right() + 1, 937);
        QCOMPARE(form->Label3->geometry().bottom() + 1, 577);
    }

    void restoredClientArea() {
        form->showNormal();
        const double perTwip = form->logicalDpiY() / 1440.0;
        QTRY_COMPARE(form->size(),
                     QSize(int(std::lround(4680 * perTwip)), int(std::lround(3195 * perTwip))));
        QVERIFY(!form->isMaximized());
        QVERIFY(form->Label2->geometry().left() >= form->width());
    }

    void tabGoesBetweenTextBoxAndButton() {
        QCOMPARE(QApplication::focusWidget(), form->Text1);
        QTest::keyClick(form.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Command1);
        QTest::keyClick(form.get(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Text1);
        QTest::keyClick(form.get(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), form->Command1);
        for (QLabel *label : form->findChildren<QLabel *>())
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }

    void enterDoesNotCalculate() {
        QVERIFY(!form->Command1->isDefault() && !form->Command1->autoDefault());
        enter("15");
        QTest::keyClick(form->Text1, Qt::Key_Return);
        QTest::keyClick(form->Text1, Qt::Key_Enter);
        QCOMPARE(results(*form), QStringList({"", "", "", ""}));
    }

    void click_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("reading");
        QTest::newRow("0") << "0" << QStringList{"8", "120", "0", "0"} << 0;
        QTest::newRow("15") << "15" << QStringList{"17", "56", "28", "14"} << 15;
        QTest::newRow("6") << "6" << QStringList{"10", "96", "0", "0"} << 6;
        QTest::newRow("-6") << "-6" << QStringList{"10", "96", "0", "0"} << -6;
        QTest::newRow("960") << "960" << QStringList{"960.03333275465", "0", "59", "59"} << 960;
    }

    void click() {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        QFETCH(int, reading);
        enter(text);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QCOMPARE(results(*form), shown);
        QCOMPARE(form->reading(), reading);
        QCOMPARE(QString::number(form->wholePart()), shown[1]);
        QCOMPARE(QString::number(form->minutes()), shown[2]);
        QCOMPARE(QString::number(form->seconds()), shown[3]);
        QCOMPARE(form->Text1->text(), text);
        // Editing afterwards changes nothing until the next click.
        QTest::keyClicks(form->Text1, "9");
        QCOMPARE(results(*form), shown);
    }

    void refusedReading_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("letters") << "abc";
        QTest::newRow("out of range") << "40000";
        QTest::newRow("fraction") << "1.5";
        QTest::newRow("long paste") << QString(5000, '7') + "x";
        // Past a line edit's default length limit, which would leave a valid "000…0".
        QTest::newRow("longer than 32767") << QString(40000, '0') + "x";
    }

    void refusedReading() {
        QFETCH(QString, text);
        enter("15");
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        const QStringList before = results(*form);

        enter(text);
        const Dialog dialog = clickAndCloseDialog(*form);
        QVERIFY(dialog.shown);
        QCOMPARE(dialog.title, QStringLiteral("Tessane"));
        QCOMPARE(dialog.text, messageOf(text));
        QCOMPARE(results(*form), before);
        QCOMPARE(form->reading(), 15);
        QCOMPARE(form->wholePart(), 56);
        QCOMPARE(form->Text1->text(), text);
        QVERIFY(form->isVisible());

        // The window goes on working, and the next click computes from its own text.
        enter("6");
        QVERIFY(!clickAndCloseDialog(*form).shown);
        QCOMPARE(results(*form), QStringList({"10", "96", "0", "0"}));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void fullWidthDigitsFromAnInputMethod() {
        form->Text1->setFocus();
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("１５"));
        QApplication::sendEvent(form->Text1, &commit);
        QCOMPARE(form->Text1->text(), QStringLiteral("１５"));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QCOMPARE(results(*form), QStringList({"17", "56", "28", "14"}));
    }

    void textsFitTheirBoxes_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("at start") << QString();
        QTest::newRow("whole part 120") << "0";
        QTest::newRow("minutes and seconds 59") << "960";
        QTest::newRow("longest radius") << "-32768";
        QTest::newRow("radius 28800") << "28800";
        QTest::newRow("radius 8 after a long one") << "0";
    }

    void textsFitTheirBoxes() {
        QFETCH(QString, text);
        if (!text.isEmpty()) {
            if (QTest::currentDataTag() == QByteArray("radius 8 after a long one")) {
                enter("-32768");
                QTest::mouseClick(form->Command1, Qt::LeftButton);
            }
            enter(text);
            QTest::mouseClick(form->Command1, Qt::LeftButton);
            QVERIFY(!form->Label9->text().isEmpty());
        }
        verifyTextsFit();
    }

    void resultsSpeakWhatTheyAreAndTheirValue() {
        QAccessibleInterface *text = QAccessible::queryAccessibleInterface(form->Text1);
        QVERIFY(!text->text(QAccessible::Name).isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Command1)->text(QAccessible::Name),
                 QStringLiteral("計算"));

        enter("15");
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        const struct {
            QLabel *label;
            const char *what;
            const char *value;
        } expected[] = {{form->Label9, "corrected radius", "17"},
                        {form->Label4, "whole part", "56"},
                        {form->Label6, "minutes", "28"},
                        {form->Label10, "seconds", "14"}};
        for (const auto &e : expected) {
            const QString name =
                QAccessible::queryAccessibleInterface(e.label)->text(QAccessible::Name);
            QVERIFY2(name.contains(e.what) && name.contains(e.value), qPrintable(name));
        }
        enter("6");
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QVERIFY(QAccessible::queryAccessibleInterface(form->Label4)
                    ->text(QAccessible::Name)
                    .contains("96"));
    }

    void resultsCanBeSelected() {
        enter("15");
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QTest::mouseDClick(form->Label4, Qt::LeftButton, {}, QPoint(5, form->Label4->height() / 2));
        QCOMPARE(form->Label4->selectedText(), QStringLiteral("56"));
        QCOMPARE(QApplication::focusWidget(), form->Command1);
    }
};

TESSANE_OFFSCREEN_TEST_MAIN(Form1Test)

#include "form1_test.moc"
