// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a user meets it: start-up, focus, clicks, refused readings and how every text
// fits its box. Runs on the offscreen platform unless another one is set; CTest runs it once
// per screen configuration in tests/screens/.
#include "controls.h"
#include "eventstep.h"
#include "fittedtext.h"
#include "form1.h"
#include "helpbox.h"
#include "offscreen_main.h"
#include "reading.h"
#include "startup.h"
#include "table.h"
#include "worked_results.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using tessane::Form1;

namespace {

struct Dialog {
    bool shown = false;
    QString title;
    QString text;
    QStringList buttons;
    QString spoken; // the text as a screen reader reads the box
};

// The message box that `step` opens, read and closed again.
template <typename Step> Dialog closeDialogAfter(Step step) {
    Dialog seen;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen = {true, box->windowTitle(), box->text(), {}, {}};
            for (QAbstractButton *button : box->buttons())
                seen.buttons << button->text();
            for (QLabel *label : box->findChildren<QLabel *>())
                if (label->text() == seen.text)
                    seen.spoken =
                        QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
            box->accept();
        }
    });
    watcher.start();
    step();
    watcher.stop();
    return seen;
}

// What a refused click costs the user: the message box it opens is read and closed again.
Dialog clickAndCloseDialog(Form1 &form) {
    return closeDialogAfter([&] { QTest::mouseClick(form.Command1, Qt::LeftButton); });
}

using Reason = tessane::ConversionError::Reason;
using tessane::testing::WorkedResult;
using tessane::testing::workedResult;

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The caption a control starts with.
QString caption(tessane::ControlName control) {
    return utf8(control.caption());
}

// The reading of the table's row as typed.
QString typed(std::string_view row) {
    return utf8(workedResult(row).text);
}

// The language the run expects the program to have chosen, or "en" where none is named.
QString expectedLanguage() {
    return qEnvironmentVariable("TESSANE_TEST_LANGUAGE", QStringLiteral("en"));
}

// `text` as it reads with the program's own catalogue out of force: in English, the language of
// the sources.
template <typename Text> auto inEnglish(Text text) {
    QTranslator *own = tessane::ownTranslation();
    if (own)
        QCoreApplication::removeTranslator(own);
    const auto english = text();
    if (own)
        QCoreApplication::installTranslator(own);
    return english;
}

// The program's catalogue of the run's language as the translators write it
// (translations/tessane_<language>.ts, built into this test): each source with the translation
// that the program shows for it.
const QHash<QString, QString> &catalogue() {
    static const QHash<QString, QString> messages = [] {
        QHash<QString, QString> read;
        QFile file(":/catalogues/tessane_" + expectedLanguage() + ".ts");
        if (!file.open(QIODevice::ReadOnly))
            return read;
        QXmlStreamReader xml(&file);
        QString source;
        bool numerus = false;
        while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("message")) {
                numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // lrelease leaves out what no longer is in the sources, and empty translations.
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                // A text with a number in it (%n) has its forms inside: the first of them (the
                // program's languages have one).
                const QString translation =
                    numerus ? xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed()
                            : xml.readElementText();
                if (type != QLatin1String("obsolete") && type != QLatin1String("vanished") &&
                    !translation.isEmpty())
                    read.insert(source, translation);
            }
        }
        return read;
    }();
    return messages;
}

// What the window shows in the run's language for the text that an English window shows as
// `english`, which is its source with `args` filled in: in English that text, else the
// catalogue's translation of the source with `shownArgs` filled in (else `args`). Where the
// catalogue has none, a note that says so, which no window shows.
QString inCatalogue(const QString &english, const QStringList &args = {},
                    const QStringList &shownArgs = {}) {
    if (expectedLanguage() == QLatin1String("en"))
        return english;
    // Null where the source has not one place for each argument.
    const auto filled = [](QString text, const QStringList &with) {
        static const QRegularExpression place(QStringLiteral("%[1-9]"));
        if (text.count(place) != with.size())
            return QString();
        for (const QString &arg : with)
            text = text.arg(arg);
        return text;
    };
    for (auto message = catalogue().begin(); message != catalogue().end(); ++message)
        if (filled(message.key(), args) == english)
            return filled(message.value(), shownArgs.isEmpty() ? args : shownArgs);
    return QStringLiteral("(no translation in translations/tessane_%1.ts of “%2”%3)")
        .arg(expectedLanguage(), english,
             args.isEmpty() ? QString() : ", with “" + args.join("”, “") + "” filled in");
}

// A refusal's message in the run's language: the catalogue's wording of the sentence that the
// program words it with in English, the refused text quoted as `quoted`, isolated, after a
// left-to-right mark (the program's languages read so).
QString refusal(Reason reason, const QString &quoted) {
    const tessane::ConversionError error(reason, quoted.toStdString(), {});
    const QString english = inEnglish([&] { return tessane::refusalMessage(error); });
    const QStringList range = {QString::number(tessane::kLowestReading),
                               QString::number(tessane::kHighestReading)};
    if (reason == Reason::Empty)
        return inCatalogue(english, range);
    const QChar mark(0x200E);
    const QString isolated = QChar(0x2068) + quoted + QChar(0x2069);
    return mark + inCatalogue(english.startsWith(mark) ? english.mid(1) : english,
                              QStringList{isolated} + range);
}

// A text with a count in it (%n), as the window shows it for `n` in the run's language: the
// source itself in English.
QString counted(const char *source, int n) {
    const QString text =
        expectedLanguage() == QLatin1String("en")
            ? QString::fromUtf8(source)
            : catalogue().value(
                  QString::fromUtf8(source),
                  QStringLiteral("(no translation of “%1”)").arg(QString::fromUtf8(source)));
    return QString(text).replace(QStringLiteral("%n"), QString::number(n));
}

// A sentence of the program's catalogue, `source` in the sources, as the window says it in the
// run's language with `args` filled in: the source itself in English.
QString catalogued(const QString &source, const QStringList &args) {
    QString text = expectedLanguage() == QLatin1String("en")
                       ? source
                       : catalogue().value(source, "(no translation of “" + source + "”)");
    for (const QString &arg : args)
        text = text.arg(arg);
    return text;
}

// An entry's text as a sentence names it: its access key left out, inside a word or after it.
QString withoutAccessKey(QString text) {
    static const QRegularExpression after(QStringLiteral("\\(&[^&]\\)"));
    return text.remove(after).remove(u'&');
}

// The refusal of a column pasted into the box: several readings, the table's entry named as
// its menus show it, with its keys.
QString severalReadings(const QString &quoted) {
    const tessane::ConversionError error(Reason::SeveralReadings, quoted.toStdString(), {});
    const QString english = inEnglish([&] { return tessane::refusalMessage(error); });
    const QString englishEntry = inEnglish(tessane::tableEntryText);
    const QString keys = tessane::tableEntryKeys().toString(QKeySequence::NativeText);
    const QString low = QString::number(tessane::kLowestReading);
    const QString high = QString::number(tessane::kHighestReading);
    const QChar mark(0x200E);
    const QString isolated = QChar(0x2068) + quoted + QChar(0x2069);
    return mark +
           inCatalogue(english.mid(1), {isolated, low, high, withoutAccessKey(englishEntry), keys},
                       {isolated, low, high, withoutAccessKey(inCatalogue(englishEntry)), keys});
}

// A sentence as a line of plain text holds it: without its direction marks.
QString plainText(QString sentence) {
    return sentence.remove(
        QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{2066}-\\x{2069}]")));
}

// The cells of the HTML table `html` as a rich-text reader reads them, a row's cells between
// tabs.
QStringList htmlTableRows(const QString &html) {
    QTextDocument document;
    document.setHtml(html);
    QStringList rows;
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    auto *table = frames.isEmpty() ? nullptr : qobject_cast<QTextTable *>(frames.front());
    if (!table)
        return {QStringLiteral("(no table)")};
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
            cursor.setPosition(table->cellAt(r, c).lastPosition(), QTextCursor::KeepAnchor);
            cells << cursor.selectedText();
        }
        // The table is as wide as its widest row; a refused row has fewer cells.
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        rows << cells.join(u'\t');
    }
    return rows;
}

// The clipboard's RTF where sheets read it: text/rtf, and on Windows the clipboard format "Rich
// Text Format".
const QString kRtfFormat =
#ifdef Q_OS_WIN
    QStringLiteral("Rich Text Format");
#else
    QStringLiteral("text/rtf");
#endif

// The cells of the RTF table `rtf` as a reader of RTF's tables reads them, a row's cells between
// tabs: text in cells ended by \cell, rows ended by \row, \uN as UTF-16 unit N (negative above
// 32767) with the \ucN characters after it skipped, \'hh as a Latin-1 byte; the font table and
// other destinations skipped.
QStringList rtfTableRows(const QByteArray &rtf) {
    QStringList rows, cells;
    QString cell;
    struct Group {
        bool skipped = false;
        int fallback = 1; // \ucN
    };
    std::vector<Group> groups{{}};
    int toSkip = 0; // of a \uN's fallback characters
    const auto text = [&](QChar c) {
        if (toSkip > 0)
            --toSkip;
        else if (!groups.back().skipped)
            cell += c;
    };
    for (qsizetype i = 0; i < rtf.size();) {
        const char c = rtf[i++];
        if (c == '{') {
            groups.push_back(groups.back());
        } else if (c == '}') {
            groups.pop_back();
            if (groups.empty())
                return {QStringLiteral("(a } too many)")};
        } else if (c == '\r' || c == '\n') {
        } else if (c != '\\') {
            text(QLatin1Char(c));
        } else if (i < rtf.size() && !std::isalpha(static_cast<unsigned char>(rtf[i]))) {
            const char symbol = rtf[i++];
            if (symbol == '\'') {
                text(QLatin1Char(char(rtf.mid(i, 2).toInt(nullptr, 16))));
                i += 2;
            } else if (symbol == '*') {
                groups.back().skipped = true;
            } else {
                text(QLatin1Char(symbol));
            }
        } else {
            qsizetype end = i;
            while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end])))
                ++end;
            const QByteArray word = rtf.mid(i, end - i);
            i = end;
            while (end < rtf.size() && (std::isdigit(static_cast<unsigned char>(rtf[end])) ||
                                        (end == i && rtf[end] == '-')))
                ++end;
            const QByteArray number = rtf.mid(i, end - i);
            i = end < rtf.size() && rtf[end] == ' ' ? end + 1 : end;
            if (word == "u") {
                // A signed 16-bit number, as RTF writes it.
                if (number.toInt() < -32768 || number.toInt() > 32767)
                    return {QStringLiteral("(\\u") + number + u')'};
                text(QChar(char16_t(number.toInt())));
                toSkip = groups.back().fallback;
            } else if (word == "uc") {
                groups.back().fallback = number.toInt();
            } else if (word == "fonttbl" || word == "colortbl" || word == "stylesheet" ||
                       word == "info") {
                groups.back().skipped = true;
            } else if (word == "cell") {
                cells << std::exchange(cell, QString());
            } else if (word == "row") {
                rows << cells.join(u'\t');
                cells.clear();
            }
        }
    }
    return groups.size() == 1 ? rows : QStringList{QStringLiteral("(a { open)")};
}

// The one action of a result label's menu.
QAction *copyAction(QLabel *label) {
    return label->actions().isEmpty() ? nullptr : label->actions().front();
}

QStringList results(const Form1 &form) {
    return {form.Label9->text(), form.Label4->text(), form.Label6->text(), form.Label10->text()};
}

// The results of the table's row as the window shows them, in the order of results().
QStringList resultsOf(const WorkedResult &row) {
    return {utf8(row.radius), QString::number(row.whole), QString::number(row.minutes),
            QString::number(row.seconds)};
}

// As QCOMPARE, for a text that the table of worked results gives: a failure names the row.
#define COMPARE_WORKED(actual, expected, row)                                                         \
    QVERIFY2((actual) == (expected),                                                                  \
             qPrintable(QStringLiteral("“%1”, where worked result %2 (tests/worked_results.tsv) " \
                                       "gives “%3”")                                                  \
                            .arg(actual, utf8((row).name), expected)))

// The window shows the row's four results.
#define VERIFY_SHOWS(form, row)                                                                    \
    COMPARE_WORKED(results(form).join(u' '), resultsOf(row).join(u' '), row)

// The line that the window's entry copies for the row: the reading, the radius, and the Tessane
// value with the window's marks.
QString copiedLine(const Form1 &form, const WorkedResult &row) {
    const QStringList shown = resultsOf(row);
    return utf8(row.text) + u'\t' + shown[0] + u'\t' + shown[1] + form.Label5->text() + u' ' +
           shown[2] + form.Label7->text() + u' ' + shown[3] + form.Label11->text();
}

// The controls in the window's list order, their boxes in twips as the window's table gives
// them, and for a label where its free room to the right ends: at the nearest control to its
// right whose rows overlap its own, or (null) at the client area's right edge.
struct Control {
    const char *name;
    QRect twips;
    const char *roomEndsAt;
};
const std::vector<Control> kControls = [] {
    std::vector<Control> controls;
    for (const tessane::ControlBox &c : tessane::kControlBoxes) {
        const tessane::ControlBox *end = nullptr;
        for (const tessane::ControlBox &other : tessane::kControlBoxes)
            if (other.twips.left() > c.twips.left() && other.twips.top() <= c.twips.bottom() &&
                c.twips.top() <= other.twips.bottom() &&
                (!end || other.twips.left() < end->twips.left()))
                end = &other;
        controls.push_back({c.name.data(), c.twips, end ? end->name.data() : nullptr});
    }
    return controls;
}();

const Control &control(const QString &name) {
    return *std::find_if(kControls.begin(), kControls.end(),
                         [&](const Control &c) { return name == QLatin1String(c.name); });
}

QFont atPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

// The button's caption: its advance and ink within the button's contents, and its line.
bool captionFits(const QFont &font, const QString &text, const QSize &room) {
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) <= room.width() &&
           metrics.boundingRect(text).right() < room.width() && metrics.height() <= room.height();
}

QSize captionRoom(QPushButton *button) {
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).size();
}

// A label's text: its advance and its ink within `width`, once ink left of its start is moved
// inside, and its line or at least its ink within `height`.
bool labelTextFits(const QFont &font, const QString &text, int width, int height) {
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(text);
    const int lead = std::max(0, -ink.left());
    return lead + metrics.horizontalAdvance(text) <= width && lead + ink.right() < width &&
           (metrics.height() <= height || ink.height() <= height);
}

// The window as it is drawn, in its own pixels.
QImage drawn(QWidget *window) {
    QImage image(window->size(), QImage::Format_RGB32);
    window->render(&image);
    return image;
}

// The extent of the pixels in `box` that stand out from `background`: a text's ink as drawn,
// down to its faintest edges.
QRect inkIn(const QImage &image, const QRect &box, int background) {
    QRect ink;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - background) > 24)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// In a drawing of the window: the window's background shows at its top-left corner, where no
// control is.
QRect inkIn(const QImage &window, const QRect &box) {
    return inkIn(window, box, qGray(window.pixel(0, 0)));
}

// The ink of a label's text drawn in its colours with nothing to cut it, from where the text
// starts on its baseline.
QRect freeInk(const QLabel *label) {
    const QFontMetrics metrics(label->font());
    const QPoint start(metrics.height(), 2 * metrics.height());
    QImage image(metrics.horizontalAdvance(label->text()) + 2 * start.x(), 2 * start.y(),
                 QImage::Format_RGB32);
    const QColor background = label->palette().color(QPalette::Window);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(QPalette::WindowText));
    painter.drawText(start, label->text());
    painter.end();
    return inkIn(image, image.rect(), qGray(background.rgb())).translated(-start);
}

// The row a label's text stands on: the bottom of its ink, less how far its glyphs reach below
// the baseline (round digits and the descender of "p" do).
int baselineOf(const QImage &window, const QLabel *label) {
    return inkIn(window, label->geometry()).bottom() - freeInk(label).bottom();
}

// The window's entry named `name` (its object name).
QAction *entry(const Form1 &form, const char *name) {
    return form.findChild<QAction *>(QLatin1String(name));
}

// WCAG's contrast ratio, by which the window chooses the focus ring's colour.
double contrast(QRgb a, QRgb b) {
    return tessane::contrastRatio(QColor(a), QColor(b));
}

// A colour scheme as a desktop gives it: the window and its text, the button and its text, the
// text box, the selection.
QPalette scheme(QRgb window, QRgb text, QRgb highlight, QRgb highlightedText) {
    QPalette palette{QColor(window), QColor(window)};
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    palette.setColor(QPalette::Base, window);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    return palette;
}

// The schemes the window is drawn in: light as the platform gives it, dark, and high contrast.
std::vector<std::pair<const char *, QPalette>> colourSchemes() {
    return {
        {"light, as the platform gives it", QApplication::palette()},
        {"dark", scheme(0x31363b, 0xeff0f1, 0x3daee9, 0xeff0f1)},
        {"dark, dim selection", scheme(0x353535, 0xeeeeec, 0x15539e, 0xffffff)},
        {"high contrast, black", scheme(0x000000, 0xffffff, 0x1aebff, 0x000000)},
        {"high contrast, white", scheme(0xffffff, 0x000000, 0x37006e, 0xffffff)},
    };
}

// A catalogue for the tests only, in which every sentence of the refusals is `sentence`.
class RefusalCatalogue : public QTranslator {
public:
    explicit RefusalCatalogue(QString sentence) : sentence_(std::move(sentence)) {}
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override {
        return qstrcmp(context, "tessane::eventStep") == 0 && QByteArray(source).contains("%1")
                   ? sentence_
                   : QString();
    }

private:
    QString sentence_;
};

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<Form1> form;

    // Typed key by key; pasted where nobody would type it (five thousand digits) or key clicks
    // cannot give it (a tab moves the focus, and key clicks are Latin-1 only).
    void enter(const QString &text) {
        form->Text1->clear();
        const bool typable =
            std::all_of(text.begin(), text.end(), [](QChar c) { return c >= ' ' && c <= '~'; });
        if (text.size() > 100 || !typable)
            form->Text1->insert(text);
        else
            QTest::keyClicks(form->Text1, text);
    }

    // A right click on the control named `spot`, or on the window ("Form1") below the button,
    // where it has no control.
    void rightClick(const QString &spot) {
        QWidget *clicked =
            spot == QLatin1String("Form1") ? form.get() : form->findChild<QWidget *>(spot);
        QVERIFY(clicked);
        const QPoint at = clicked == form.get() ? form->Command1->geometry().bottomLeft() +
                                                      QPoint(0, form->Command1->height())
                                                : clicked->rect().center();
        QVERIFY(clicked != form.get() || form->childAt(at) == nullptr);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, clicked->mapToGlobal(at));
        QApplication::sendEvent(clicked, &event);
    }

    // Twips in the window's pixels, at the conversion in force.
    int px(int twips) const { return int(std::lround(twips * form->pixelsPerInch() / 1440.0)); }

    QRect givenBox(const Control &c) const {
        return QRect(QPoint(px(c.twips.left()), px(c.twips.top())),
                     QPoint(px(c.twips.left() + c.twips.width()) - 1,
                            px(c.twips.top() + c.twips.height()) - 1));
    }

    // How wide a label may grow: up to where its free room ends, never narrower than given.
    int roomOf(const Control &c) const {
        int end = form->width();
        if (c.roomEndsAt)
            end = std::min(end, givenBox(control(c.roomEndsAt)).left());
        return std::max(givenBox(c).width(), end - givenBox(c).left());
    }

    // Every text of the window is whole: a label keeps its given box where its text fits,
    // takes the free room to its right where it does not, and is drawn smaller only where even
    // that is too narrow, as large as fits; the button's caption is drawn smaller within its
    // box. No label grows over another control.
    void verifyTextsFit() {
        const QImage shot = drawn(form.get());
        const int full = QFontInfo(form->font()).pixelSize();
        for (const Control &c : kControls) {
            auto *widget = form->findChild<QWidget *>(c.name);
            QVERIFY(widget);
            QCOMPARE(widget->font().family(), form->font().family());
            if (auto *button = qobject_cast<QPushButton *>(widget)) {
                const QSize room = captionRoom(button);
                QVERIFY(captionFits(button->font(), button->text(), room));
                QCOMPARE(button->geometry(), givenBox(c));
                if (button->testAttribute(Qt::WA_SetFont)) {
                    QVERIFY(!captionFits(form->font(), button->text(), room));
                    QVERIFY(
                        !captionFits(atPixelSize(button->font(), button->font().pixelSize() + 1),
                                     button->text(), room));
                }
            }
            auto *label = qobject_cast<QLabel *>(widget);
            if (!label)
                continue;
            const QByteArray what = QByteArray(c.name) + ": " + label->text().toUtf8();
            const QRect given = givenBox(c);
            const QRect box = label->geometry();
            QCOMPARE(box.topLeft(), given.topLeft());
            QCOMPARE(box.height(), given.height());
            QVERIFY2(box.width() >= given.width() && box.width() <= roomOf(c), what);
            const QString text = label->text();
            if (text.isEmpty() ||
                labelTextFits(form->font(), text, given.width(), given.height())) {
                QVERIFY2(box == given, what);
                QVERIFY2(!label->testAttribute(Qt::WA_SetFont), what);
                if (text.isEmpty())
                    continue;
            }
            const int size = QFontInfo(label->font()).pixelSize();
            if (labelTextFits(form->font(), text, roomOf(c), given.height())) {
                QVERIFY2(!label->testAttribute(Qt::WA_SetFont), what);
            } else {
                QVERIFY2(size < full, what);
                QVERIFY2(labelTextFits(label->font(), text, roomOf(c), given.height()), what);
                QVERIFY2(!labelTextFits(atPixelSize(label->font(), size + 1), text, roomOf(c),
                                        given.height()),
                         what);
            }
            // The whole ink inside the label, where the label is in the client area: what it
            // draws is all that the text draws with nothing to cut it, but for the faintest
            // edge, which moves with where a glyph falls between pixels.
            if (!form->rect().contains(box))
                continue;
            const QSize whole = freeInk(label).size();
            const QSize shown = inkIn(shot, box).size();
            QVERIFY2(std::abs(shown.width() - whole.width()) <= 1 &&
                         std::abs(shown.height() - whole.height()) <= 1,
                     what + ": drawn " + QByteArray::number(shown.width()) + "x" +
                         QByteArray::number(shown.height()) + " of " +
                         QByteArray::number(whole.width()) + "x" +
                         QByteArray::number(whole.height()));
        }
        for (QWidget *a : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            for (QWidget *b : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + " overlaps " + b->objectName()));
    }

private slots:
    void init() {
        form = std::make_unique<Form1>();
        tessane::startProgram(*form);
        // Active and exposed, which under Wine can come in either order: the labels are fitted
        // once the window is exposed.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void startsMaximizedAndEmpty() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Tessane"));
        QTRY_VERIFY(form->isMaximized());
#ifdef Q_OS_WIN
        // Windows lets the borders of a maximized window hang over the work area's edges: the
        // frame covers the work area, and the window's inside fits in it. Their sizes are
        // asked here, not their places: under Wine 10 the place Windows has for the window
        // goes back and forth between a frame at (0, -11) and one at (4, 0), and can stay at
        // the second, while the X window manager keeps the window where it maximized it,
        // filling the work area. Where the window is on the screen is checked from the
        // screen's side (e2e.sh).
        const QSize available = form->screen()->availableGeometry().size();
        const auto sizes = [&] {
            QString text;
            QDebug(&text) << "frame" << form->frameGeometry() << "inside" << form->geometry()
                          << "work area" << form->screen()->availableGeometry();
            return text.toUtf8();
        };
        QTRY_VERIFY2(form->frameGeometry().width() >= available.width() &&
                         form->frameGeometry().height() >= available.height() &&
                         form->geometry().width() <= available.width() &&
                         form->geometry().height() <= available.height(),
                     sizes().constData());
#else
        // Scaled frame margins may round a pixel off.
        const QSize available = form->screen()->availableGeometry().size();
        QVERIFY(std::abs(form->frameGeometry().width() - available.width()) <= 1);
        QVERIFY(std::abs(form->frameGeometry().height() - available.height()) <= 1);
#endif
        QVERIFY(form->Text1->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), form->Text1);
        QCOMPARE(results(*form), QStringList({"", "", "", ""}));
        // Each control of its kind, with its caption.
        using tessane::ControlKind;
        for (const tessane::ControlBox &c : tessane::kControlBoxes) {
            auto *control = form->findChild<QWidget *>(QLatin1StringView(c.name));
            auto *button = qobject_cast<QPushButton *>(control);
            auto *box = qobject_cast<QLineEdit *>(control);
            auto *label = qobject_cast<QLabel *>(control);
            QVERIFY2(c.kind == ControlKind::Button    ? button != nullptr
                     : c.kind == ControlKind::TextBox ? box != nullptr
                                                      : label != nullptr,
                     c.name.data());
            const QString shown = button ? button->text() : box ? box->text() : label->text();
            QCOMPARE(shown, utf8(c.caption));
        }
    }

    void applicationIdentity() {
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Tessane"));
        QCOMPARE(QApplication::applicationVersion(), QStringLiteral(TESSANE_VERSION_TEXT));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.tessane.Tessane"));
    }

    void usesTheJapaneseGothicFont() {
        // The first face of the preference list that is installed, and really used.
        const QStringList &preferred = tessane::windowFontFamilies();
        const QStringList installed = QFontDatabase::families();
        QString first;
        for (const QString &family : preferred)
            if (first.isEmpty() && installed.contains(family))
                first = family;
        QVERIFY2(!first.isEmpty(), "no Japanese Gothic face installed");
        const QFont font = form->font();
        QCOMPARE(font.family(), first);
        QCOMPARE(QFontInfo(font).family(), first);
        // 36 points where the screen holds the layout at its DPI, as much smaller as it is.
        QCOMPARE(font.pointSizeF(), 36 * form->pixelsPerInch() / form->logicalDpiY());
        QCOMPARE(font.weight(), QFont::Normal);
        QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());
        QVERIFY(!form->Text1->testAttribute(Qt::WA_SetFont));
        QVERIFY(!form->Label2->testAttribute(Qt::WA_SetFont));
    }

    void controlsInListOrder() {
        QStringList names;
        // All but what tells screen readers the results (Qt before 6.8), hidden but as it does
        // so, never within reach: no control.
        for (QObject *child : form->children())
            if (child->isWidgetType() && child->objectName() != QLatin1String("announcer"))
                names << child->objectName();
        QStringList table;
        for (const Control &c : kControls)
            table << c.name;
        QCOMPARE(names, table);
    }

    void geometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        for (const Control &c : kControls)
            QTest::newRow(c.name) << c.name << c.twips;
    }

    void geometry() {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        auto *control = form->findChild<QWidget *>(name);
        QVERIFY(control);
        const QRect g = control->geometry();
        QCOMPARE(g.left(), px(twips.left()));
        QCOMPARE(g.top(), px(twips.top()));
        QCOMPARE(g.top() + g.height(), px(twips.top() + twips.height()));
        // Only a label whose text is wider than its box grows, to the right.
        auto *label = qobject_cast<QLabel *>(control);
        const int right = px(twips.left() + twips.width());
        if (label && !labelTextFits(form->font(), label->text(), right - g.left(), g.height()))
            QVERIFY(g.left() + g.width() > right);
        else
            QCOMPARE(g.left() + g.width(), right);
        // Controls that end on one row in twips end on one row in pixels, whatever their
        // heights (the bottom row's labels differ).
        for (const Control &other : kControls)
            if (other.twips.bottom() == twips.bottom()) {
                const auto *beside = form->findChild<QWidget *>(other.name);
                QVERIFY(beside);
                QCOMPARE(beside->geometry().bottom(), g.bottom());
            }
    }

    void restoredClientArea() {
        enter("15");
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        const auto layout = [this] {
            QList<QRect> boxes;
            for (QWidget *c : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                boxes << c->geometry();
            return std::pair(boxes, QFontInfo(form->font()).pixelSize());
        };
        const auto maximized = layout();
        form->showNormal();
        QTRY_COMPARE(form->size(), QSize(px(4680), px(3195)));
        QVERIFY(!form->isMaximized());
        QVERIFY(form->Label2->geometry().left() >= form->width());
        // Restored and maximized again, the controls stay where they were, at the same size.
        QCOMPARE(layout().first.mid(0, 2), maximized.first.mid(0, 2));
        QCOMPARE(layout().second, maximized.second);
        form->showMaximized();
        QTRY_VERIFY(form->isMaximized());
        QTRY_COMPARE(layout(), maximized);
    }

    // The whole layout is in view on the screen the window opens on: at the screen's DPI where
    // the maximized window holds it, else as large as the client area allows.
    void layoutFitsTheScreen() {
        const WorkedResult &fifteen = workedResult("fifteen");
        enter(utf8(fifteen.text));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        VERIFY_SHOWS(*form, fifteen);
        for (QWidget *c : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(form->rect().contains(c->geometry()),
                     qPrintable(c->objectName() + " lies outside the client area"));
        verifyTextsFit();
        const bool smaller = qEnvironmentVariableIsSet("TESSANE_TEST_LAYOUT_SMALLER");
        if (smaller)
            QVERIFY(form->pixelsPerInch() < form->logicalDpiY());
        else
            QCOMPARE(form->pixelsPerInch(), double(form->logicalDpiY()));
        if (smaller) {
            // The layout with its margins (those left of and above it, again right and below)
            // fills the client area's width or height.
            const QSize layout(px(tessane::kLayoutWithMargins.width()),
                               px(tessane::kLayoutWithMargins.height()));
            QVERIFY(layout.width() <= form->width() && layout.height() <= form->height());
#ifdef Q_OS_WIN
            // Under Wine the title bar is the window manager's, lower than the one Windows'
            // frame metrics (which the room is reckoned with) give.
            const int slack = form->windowHandle()->frameMargins().top() / 2;
#else
            const int slack = 1;
#endif
            QVERIFY2(layout.width() >= form->width() - slack ||
                         layout.height() >= form->height() - slack,
                     qPrintable(QString("layout %1x%2 in %3x%4")
                                    .arg(layout.width())
                                    .arg(layout.height())
                                    .arg(form->width())
                                    .arg(form->height())));
        }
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

    // Each result in its label and member, for a reading whose four results all differ (the
    // calculation's results for every reading are calc_test's).
    void click() {
        const WorkedResult &fifteen = workedResult("fifteen");
        const QString text = utf8(fifteen.text);
        enter(text);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        VERIFY_SHOWS(*form, fifteen);
        QCOMPARE(int(form->reading()), text.toInt());
        const QStringList members = {QString::number(form->wholePart()),
                                     QString::number(form->minutes()),
                                     QString::number(form->seconds())};
        COMPARE_WORKED(members.join(u' '), resultsOf(fifteen).mid(1).join(u' '), fifteen);
        QCOMPARE(form->Text1->text(), text);
        // Editing afterwards changes nothing until the next click.
        QTest::keyClicks(form->Text1, "9");
        VERIFY_SHOWS(*form, fifteen);
    }

    // A refused reading opens a message box in the user's language (tests/CMakeLists.txt runs
    // this in each language setting too), one sentence for each reason, and changes nothing; the
    // quoted text is calc_test's. The refused text is shown as it is: what would not show itself
    // is written out, and nothing in it changes how the message reads, as seen on the screen and
    // as a screen reader reads the box.
    void refusedReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("empty") << "" << Reason::Empty << "";
        QTest::newRow("letters") << "abc" << Reason::NotWholeNumber << "abc";
        QTest::newRow("out of range") << "  40000 " << Reason::OutOfRange << "40000";
        QTest::newRow("fraction") << "1.5" << Reason::NotWholeNumber << "1.5";
        QTest::newRow("long paste")
            << QString(5000, '7') + "x" << Reason::NotWholeNumber << QString(30, '7') + "…";
        // Past a line edit's default length limit, which would leave a valid "000…0".
        QTest::newRow("longer than 32767")
            << QString(40000, '0') + "x" << Reason::NotWholeNumber << QString(30, '0') + "…";
        QTest::newRow("zero-width space") << "15\u200B" << Reason::NotWholeNumber << "15<U+200B>";
        QTest::newRow("word joiner and zero-width non-joiner")
            << "1\u2060\u200C5" << Reason::NotWholeNumber << "1<U+2060><U+200C>5";
        QTest::newRow("direction override")
            << "\u202E15 abc" << Reason::NotWholeNumber << "<U+202E>15 abc";
        QTest::newRow("line separator") << "1\u20285" << Reason::NotWholeNumber << "1<U+2028>5";
        QTest::newRow("right-to-left letters")
            << "\u05E9\u05DC\u05D5\u05DD 15" << Reason::NotWholeNumber
            << "\u05E9\u05DC\u05D5\u05DD 15";
        QTest::newRow("right-to-left letters, cut")
            << QString(40, QChar(0x05D0)) << Reason::NotWholeNumber
            << QString(30, QChar(0x05D0)) + "…";
    }

    void refusedReading() {
        QFETCH(QString, text);
        QFETCH(Reason, reason);
        QFETCH(QString, quoted);
        enter(typed("fifteen"));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        const QStringList before = results(*form);
        const auto members = [this] {
            return std::tuple(form->reading(), form->wholePart(), form->minutes(), form->seconds());
        };
        const auto membersBefore = members();

        enter(text);
        const Dialog dialog = clickAndCloseDialog(*form);
        QVERIFY(dialog.shown);
        QCOMPARE(dialog.title, QStringLiteral("Tessane"));
        // On the screen and to a screen reader alike, the quoted text isolated (see refusal()).
        QCOMPARE(dialog.text, refusal(reason, quoted));
        QCOMPARE(dialog.spoken, dialog.text);
        // Qt's Japanese keeps "OK" as it is.
        QCOMPARE(dialog.buttons, QStringList{"OK"});
        QCOMPARE(results(*form), before);
        QVERIFY(members() == membersBefore);
        QCOMPARE(form->Text1->text(), text);
        QVERIFY(form->isVisible());

        // The window goes on working, and the next click computes from its own text.
        const WorkedResult &six = workedResult("six");
        enter(utf8(six.text));
        QVERIFY(!clickAndCloseDialog(*form).shown);
        VERIFY_SHOWS(*form, six);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // What people paste and type by habit is read as they mean it: a number copied from a
    // spreadsheet cell brings its line break (CR LF on Windows), one from a web page a no-break
    // space; a Japanese input method in kana mode gives ー for the minus key.
    void pastedAndTypedByHabit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted"); // else committed by an input method
        QTest::addColumn<QString>("row"); // of the worked results
        const QString twenty = typed("twenty");
        QTest::newRow("cell, line feed") << twenty + "\n" << true << "twenty";
        QTest::newRow("cell, CR LF") << twenty + "\r\n" << true << "twenty";
        QTest::newRow("web page, no-break space") << "\u00A0" + twenty << true << "twenty";
        QTest::newRow("kana minus, full-width digits") << "ー１５" << false << "minus_fifteen";
        QTest::newRow("hyphen, pasted") << "\u201015" << true << "minus_fifteen";
    }

    void pastedAndTypedByHabit() {
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        QFETCH(QString, row);
        const WorkedResult &worked = workedResult(row.toStdString());
        form->Text1->clear();
        form->Text1->setFocus();
        if (pasted) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keySequence(form->Text1, QKeySequence::Paste);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(form->Text1, &commit);
        }
        QCOMPARE(form->Text1->text(), text);
        const Dialog dialog = clickAndCloseDialog(*form);
        QVERIFY2(!dialog.shown, qPrintable(dialog.text));
        VERIFY_SHOWS(*form, worked);
        QCOMPARE(int(form->reading()), utf8(worked.text).toInt());
    }

    void textsFitTheirBoxes_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("at start") << QString();
        QTest::newRow("zero: three-digit whole part") << typed("zero");
        QTest::newRow("r960: two-digit minutes and seconds") << typed("r960");
        QTest::newRow("min: longest radius") << typed("min");
        QTest::newRow("r28800: radius of five whole digits") << typed("r28800");
        QTest::newRow("radius 8 after a long one") << typed("zero");
    }

    void textsFitTheirBoxes() {
        QFETCH(QString, text);
        if (!text.isEmpty()) {
            if (QTest::currentDataTag() == QByteArray("radius 8 after a long one")) {
                enter(typed("min"));
                QTest::mouseClick(form->Command1, Qt::LeftButton);
            }
            enter(text);
            QTest::mouseClick(form->Command1, Qt::LeftButton);
            QVERIFY(!form->Label9->text().isEmpty());
        }
        verifyTextsFit();
    }

    // A caption too large for its room is drawn at the largest size that fits, whichever size
    // that is: the search measures the sizes it tries by other means than the font loaded at
    // each size, and must come to what that font measures. The room is what the text needs
    // at each size of the window's font in turn.
    void largestSizeThatFits_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("button caption") << caption("Command1");
        QTest::newRow("caption with spaces") << caption("Label8");
        QTest::newRow("longest radius") << utf8(workedResult("min").radius);
        QTest::newRow("kana") << caption("Label1");
    }

    void largestSizeThatFits() {
        QFETCH(QString, text);
        const QFont font = form->font();
        const int full = QFontInfo(font).pixelSize();
        const auto fitsInto = [&](int size, const QSize &room) {
            const QFontMetrics metrics(atPixelSize(font, size));
            return metrics.horizontalAdvance(text) <= room.width() &&
                   metrics.height() <= room.height();
        };
        for (int size = 8; size < full; ++size) {
            const QFontMetrics metrics(atPixelSize(font, size));
            const QSize room(metrics.horizontalAdvance(text), metrics.height());
            int largest = size;
            while (largest < full && fitsInto(largest + 1, room))
                ++largest;
            QCOMPARE(QFontInfo(tessane::fittedFont(font, text, room)).pixelSize(), largest);
        }
    }

    void resultsAtTheirSizeOnOneBaseline_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholePartSmaller");
        QTest::newRow("zero: three-digit whole part") << typed("zero") << true;
        QTest::newRow("one: 16-digit radius, three-digit whole part") << typed("one") << true;
        QTest::newRow("fifteen: two digits") << typed("fifteen") << false;
        QTest::newRow("r959: minutes 0") << typed("r959") << false;
        QTest::newRow("min: longest radius") << typed("min") << false;
    }

    void resultsAtTheirSizeOnOneBaseline() {
        QFETCH(QString, text);
        QFETCH(bool, wholePartSmaller);
        enter(text);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        verifyTextsFit();
        // A 1920-pixel screen leaves room for every radius and every two-digit value at the
        // window's font; only a three-digit whole part is drawn smaller, within the room
        // before "p".
        const int full = QFontInfo(form->font()).pixelSize();
        QCOMPARE(QFontInfo(form->Label9->font()).pixelSize(), full);
        QCOMPARE(QFontInfo(form->Label4->font()).pixelSize() < full, wholePartSmaller);
        QCOMPARE(QFontInfo(form->Label6->font()).pixelSize(), full);
        QCOMPARE(QFontInfo(form->Label10->font()).pixelSize(), full);

        // Each row reads as one line: the radius stands on its caption's baseline, the whole
        // part on that of the minutes and seconds, whatever their sizes.
        const QImage shot = drawn(form.get());
        const int radiusRow = baselineOf(shot, form->Label8);
        QVERIFY2(std::abs(baselineOf(shot, form->Label9) - radiusRow) <= 1,
                 qPrintable(QString("radius %1, caption %2")
                                .arg(baselineOf(shot, form->Label9))
                                .arg(radiusRow)));
        const int tessaneRow = baselineOf(shot, form->Label6);
        for (const QLabel *label : {form->Label4, form->Label10})
            QVERIFY2(std::abs(baselineOf(shot, label) - tessaneRow) <= 1,
                     qPrintable(QString("%1 at %2, minutes at %3")
                                    .arg(label->objectName())
                                    .arg(baselineOf(shot, label))
                                    .arg(tessaneRow)));
    }

    void refitsWhenTheWindowSizeChanges() {
        enter(typed("min"));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        const int full = QFontInfo(form->font()).pixelSize();
        QCOMPARE(QFontInfo(form->Label9->font()).pixelSize(), full);
        const int height = form->height();

        // Narrower than the radius needs at the window's font: it is drawn smaller and stays
        // within the client area.
        form->showNormal();
        const int narrow = form->Label9->x() + form->Label9->width() / 2;
        form->resize(narrow, height);
        QTRY_COMPARE(form->size(), QSize(narrow, height));
        QVERIFY(QFontInfo(form->Label9->font()).pixelSize() < full);
        QVERIFY(form->Label9->geometry().right() < narrow);
        verifyTextsFit();

        // Maximized again, it has the room back.
        form->showMaximized();
        QTRY_VERIFY(form->isMaximized());
        QTRY_COMPARE(QFontInfo(form->Label9->font()).pixelSize(), full);
        verifyTextsFit();
    }

    void isAWindowToAssistiveTechnology() {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Tessane"));
        QVERIFY(window->indexOfChild(QAccessible::queryAccessibleInterface(form->Text1)) >= 0);
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Text1)->parent()->object(),
                 form.get());
    }

    // A screen reader meets the controls in reading order, top to bottom and left to right (the
    // bottom row's captions sit lower than its numbers), whatever the widgets' own order.
    void controlsInReadingOrderToAssistiveTechnology() {
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
        QStringList names;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface *child = window->child(i);
            QVERIFY(child);
            QCOMPARE(window->indexOfChild(child), i);
            QCOMPARE(child->parent()->object(), form.get());
            if (child->object()->objectName() != QLatin1String("announcer"))
                names << child->object()->objectName();
        }
        QCOMPARE(names,
                 QStringList({"Label1", "Text1", "Label2", "Command1", "Label8", "Label9", "Label3",
                              "Label4", "Label5", "Label6", "Label7", "Label10", "Label11"}));
    }

    // For screen readers: the button and the box named by their visible captions, which voice
    // control finds them by, described in the user's language; the box labelled by its caption.
    // (What is spoken after 計算 and a copy is caught on the accessibility bus by
    // field_book.sh: the offscreen platform has none.)
    void describedInTheUsersLanguage() {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(form->Command1);
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(form->Text1);
        QAccessibleInterface *label = QAccessible::queryAccessibleInterface(form->Label1);
        QCOMPARE(button->text(QAccessible::Name), caption("Command1"));
        QCOMPARE(box->text(QAccessible::Name), caption("Label1"));
        QCOMPARE(button->text(QAccessible::Description),
                 catalogued("Calculates the corrected radius and the Tessane value of the staff "
                            "reading in the box.",
                            {}));
        QCOMPARE(box->text(QAccessible::Description),
                 catalogued("The staff reading to calculate: a whole number from %1 to %2.",
                            {QString::number(tessane::kLowestReading),
                             QString::number(tessane::kHighestReading)}));
        const auto relations = box->relations(QAccessible::Label);
        QVERIFY(std::any_of(relations.begin(), relations.end(),
                            [&](const auto &relation) { return relation.first == label; }));
    }

    void resultsSpeakWhatTheyAreAndTheirValue() {
        QAccessibleInterface *text = QAccessible::queryAccessibleInterface(form->Text1);
        QVERIFY(!text->text(QAccessible::Name).isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(form->Command1)->text(QAccessible::Name),
                 caption("Command1"));

        // Each result's name and value are resultNamesInTheUsersLanguage's; the value follows
        // the next click.
        enter(typed("fifteen"));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        const WorkedResult &six = workedResult("six");
        enter(utf8(six.text));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        const QString name =
            QAccessible::queryAccessibleInterface(form->Label4)->text(QAccessible::Name);
        QVERIFY2(name.endsWith(QString::number(six.whole)),
                 qPrintable(name + ", where worked result six gives the whole part " +
                            QString::number(six.whole)));
    }

    // The tests below run once per language setting as well (tests/CMakeLists.txt): the
    // program's own texts and Qt's follow the user's language, the window's captions do not.
    // The program's texts read as the catalogues in translations/ give them.
    // The window's entries and each result's Copy.
    void entriesInTheUsersLanguage() {
        const auto entries = [](const Form1 &window) {
            QStringList texts;
            for (const char *name : {"aboutTessane", "copyResults", "calculateTable", "quit"})
                texts << entry(window, name)->text();
            for (QLabel *result : {window.Label9, window.Label4, window.Label6, window.Label10})
                texts << (copyAction(result) ? copyAction(result)->text() : QString());
            return texts;
        };
        const QStringList english = inEnglish([&] { return entries(Form1()); });
        QStringList expected;
        for (const QString &text : english)
            expected << inCatalogue(text);
        QCOMPARE(entries(*form), expected);
    }

    // What a result is, for screen readers, and with its value once there is one.
    void resultNamesInTheUsersLanguage_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("clicked");
        QTest::newRow("radius at start") << "Label9" << false;
        QTest::newRow("seconds at start") << "Label10" << false;
        QTest::newRow("radius") << "Label9" << true;
        QTest::newRow("whole part") << "Label4" << true;
        QTest::newRow("minutes") << "Label6" << true;
        QTest::newRow("seconds") << "Label10" << true;
    }

    void resultNamesInTheUsersLanguage() {
        QFETCH(QString, label);
        QFETCH(bool, clicked);
        const auto nameOf = [&](const Form1 &window) {
            auto *result = window.findChild<QLabel *>(label);
            return result ? QAccessible::queryAccessibleInterface(result)->text(QAccessible::Name)
                          : QString();
        };
        // As an English window names it: alone at the start, and with its value after a click.
        const auto [englishName, englishNamed] = inEnglish([&] {
            Form1 window;
            const QString name = nameOf(window);
            window.Text1->setText(QStringLiteral("15"));
            window.Command1_Click();
            return std::pair(name, nameOf(window));
        });
        if (!clicked) {
            QCOMPARE(nameOf(*form), inCatalogue(englishName));
            return;
        }
        enter(QStringLiteral("15"));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        const QString value = form->findChild<QLabel *>(label)->text();
        QCOMPARE(nameOf(*form), inCatalogue(englishNamed, {englishName, value},
                                            {inCatalogue(englishName), value}));
    }

    // The catalogues that the run's language should bring, and no others: Tessane's own, and
    // Qt's of the same language (the message box's button, the text box's menu, the help's
    // headings), which the program installs.
    void cataloguesInForce() {
        const QTranslator *own = tessane::ownTranslation();
        QCOMPARE(own ? own->language().section(u'_', 0, 0) : QStringLiteral("en"),
                 expectedLanguage());
        const bool english = expectedLanguage() == QLatin1String("en");
        const QString usage = QCoreApplication::translate("QCommandLineParser", "Usage: %1");
        QCOMPARE(usage == QLatin1String("Usage: %1"), english);
    }

    // Every refusal names the range, and quotes the refused text (where it has one) in a
    // directional isolate within a sentence that starts with a direction mark.
    void refusalsNameTheRangeAndIsolateTheText() {
        const QString isolated = QChar(0x2068) + QStringLiteral("abc") + QChar(0x2069);
        for (Reason reason : {Reason::Empty, Reason::NotWholeNumber, Reason::OutOfRange}) {
            const QString text = tessane::refusalMessage(
                tessane::ConversionError(reason, reason == Reason::Empty ? "" : "abc", {}));
            QVERIFY2(text.contains(QString::number(tessane::kLowestReading)), qPrintable(text));
            QVERIFY2(text.contains(QString::number(tessane::kHighestReading)), qPrintable(text));
            if (reason == Reason::Empty)
                continue;
            QVERIFY2(text.front() == QChar(0x200E) || text.front() == QChar(0x200F),
                     qPrintable(text));
            QCOMPARE(text.count(isolated), 1);
        }
    }

    void resultsCanBeSelected() {
        const WorkedResult &fifteen = workedResult("fifteen");
        enter(utf8(fifteen.text));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QTest::mouseDClick(form->Label4, Qt::LeftButton, {}, QPoint(5, form->Label4->height() / 2));
        COMPARE_WORKED(form->Label4->selectedText(), QString::number(fifteen.whole), fifteen);
        QCOMPARE(QApplication::focusWidget(), form->Command1);
    }

    // A label without the focus never sees Ctrl+C: its menu's Copy is the way to the
    // clipboard, for the selected part or else the whole result.
    void resultsCanBeCopied_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("selectFrom"); // -1: nothing selected
        QTest::addColumn<int>("selectLength");
        QTest::addColumn<QString>("copied"); // of fifteen's results
        const QStringList shown = resultsOf(workedResult("fifteen"));
        QTest::newRow("whole radius") << "Label9" << -1 << 0 << shown[0];
        QTest::newRow("part of the radius") << "Label9" << 1 << 1 << shown[0].mid(1, 1);
        QTest::newRow("whole part") << "Label4" << -1 << 0 << shown[1];
        QTest::newRow("minutes") << "Label6" << -1 << 0 << shown[2];
        QTest::newRow("seconds") << "Label10" << -1 << 0 << shown[3];
    }

    void resultsCanBeCopied() {
        QFETCH(QString, label);
        QFETCH(int, selectFrom);
        QFETCH(int, selectLength);
        QFETCH(QString, copied);
        auto *result = form->findChild<QLabel *>(label);
        QVERIFY(result);
        QAction *copy = copyAction(result);
        QVERIFY(copy);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        // Nothing to copy before the first click: the clipboard keeps what it had.
        copy->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

        const WorkedResult &fifteen = workedResult("fifteen");
        enter(utf8(fifteen.text));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        if (selectFrom >= 0)
            result->setSelection(selectFrom, selectLength);
        QCOMPARE(result->contextMenuPolicy(), Qt::CustomContextMenu);
        copy->trigger();
        COMPARE_WORKED(QGuiApplication::clipboard()->text(), copied, fifteen);
        QCOMPARE(QApplication::focusWidget(), form->Command1);
    }

    // The About box: made only once asked for, by F1 or by the window's own menu, where no
    // control has a menu of its own; closed by Escape or OK, with the focus back where it was.
    void aboutBox_data() {
        QTest::addColumn<QString>("focus");    // the control with the focus before
        QTest::addColumn<QString>("openedBy"); // F1, or the menu of this spot
        QTest::addColumn<bool>("byEscape");    // else OK
        QTest::newRow("F1 in the text box, Escape") << "Text1"
                                                    << "F1" << true;
        QTest::newRow("F1 on the button, OK") << "Command1"
                                              << "F1" << false;
        QTest::newRow("menu of the window, OK") << "Text1"
                                                << "Form1" << false;
        QTest::newRow("menu of a caption, Escape") << "Command1"
                                                   << "Label1" << true;
        QTest::newRow("menu of the button, OK") << "Text1"
                                                << "Command1" << false;
    }

    void aboutBox() {
        QFETCH(QString, focus);
        QFETCH(QString, openedBy);
        QFETCH(bool, byEscape);
        enter(typed("fifteen"));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        const QStringList before = results(*form);
        auto *focused = form->findChild<QWidget *>(focus);
        QVERIFY(focused);
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(form->findChildren<QDialog *>().isEmpty());

        QStringList menu;
        QString title;
        QStringList texts;
        QStringList buttons;
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                watcher.stop();
                title = box->windowTitle();
                for (const QLabel *label : box->findChildren<QLabel *>())
                    texts << label->text();
                auto *buttonBox = box->findChild<QDialogButtonBox *>();
                QVERIFY(buttonBox);
                for (QAbstractButton *button : buttonBox->buttons())
                    buttons << button->text();
                if (byEscape)
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    QTest::mouseClick(buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
            } else if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                       popup && menu.isEmpty()) {
                for (QAction *action : popup->actions())
                    menu << action->text();
                popup->setActiveAction(popup->actions().value(0));
                // Chosen once the watcher has returned: the box opens inside the choice, and
                // a timer does not fire again while its own call is still running.
                QMetaObject::invokeMethod(
                    popup, [popup] { QTest::keyClick(popup, Qt::Key_Return); },
                    Qt::QueuedConnection);
            }
        });
        watcher.start();
        if (openedBy == QLatin1String("F1")) {
            QTest::keyClick(focused, Qt::Key_F1);
        } else {
            rightClick(openedBy);
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_VERIFY(!title.isEmpty());
        watcher.stop();

        if (openedBy != QLatin1String("F1"))
            QCOMPARE(menu.value(0), entry(*form, "aboutTessane")->text());
        QCOMPARE(title, tessane::aboutTitle());
        const QString all = texts.join(u'\n');
        // Where the licence's full text is: beside Tessane.exe in the Windows folder, through
        // the package's copyright file on Debian.
#ifdef Q_OS_WIN
        const QString licence = QDir::toNativeSeparators(QCoreApplication::applicationDirPath() +
                                                         QStringLiteral("/licenses"));
#else
        const QString licence = QStringLiteral("/usr/share/doc/tessane/copyright");
#endif
        for (const QString &expected :
             {QStringLiteral("Tessane ") + QApplication::applicationVersion(),
              QStringLiteral("Copyright © "), QStringLiteral("GNU General Public License"), licence,
              QStringLiteral("Qt ") + QString::fromLatin1(qVersion())})
            QVERIFY2(all.contains(expected), qPrintable(expected + " is not in: " + all));
        QCOMPARE(buttons.size(), 2);
        // Closed, and nothing of it is kept; the window goes on where it was.
        QTRY_COMPARE(QApplication::focusWidget(), focused);
        QVERIFY(form->isActiveWindow());
        QVERIFY(form->findChildren<QDialog *>().isEmpty());
        QCOMPARE(results(*form), before);
        for (QLabel *result : {form->Label9, form->Label4, form->Label6, form->Label10})
            QCOMPARE(result->actions().size(), 1);
    }

    // The About box lies inside the screen with its buttons in view, on any screen and at a
    // large desktop font; where its text is longer than the box, the text scrolls to its last
    // line, by the keys and by the wheel.
    void aboutBoxFitsTheScreen_data() {
        QTest::addColumn<int>("points"); // the desktop's font; 0: as it is
        QTest::newRow("desktop font") << 0;
        QTest::newRow("24-point desktop font") << 24;
    }

    void aboutBoxFitsTheScreen() {
        QFETCH(int, points);
        const QFont desktop = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
        if (points) {
            QFont large = desktop;
            large.setPointSize(points);
            QApplication::setFont(large);
        }
        QStringList problems;
        bool seen = false;
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!box || !QTest::qWaitForWindowExposed(box))
                return;
            watcher.stop();
            seen = true;
            const auto expect = [&](bool holds, const QString &what) {
                if (!holds)
                    problems << what;
            };
            // Scaled by a fraction, the box's edges may round a pixel off the screen's. Under Wine
            // the frame is the window manager's, not the one Windows' metrics give, which Qt
            // reports: the box's inside is held to the screen, its frame to half a title bar.
#ifdef Q_OS_WIN
            const int slack = box->windowHandle()->frameMargins().top() / 2;
            expect(box->screen()->availableGeometry().contains(box->geometry()),
                   "the box's inside lies outside the screen");
#else
            const int slack = 1;
#endif
            const QRect screen =
                box->screen()->availableGeometry().adjusted(-slack, -slack, slack, slack);
            expect(screen.contains(box->frameGeometry()), QString("box at %1,%2 %3x%4 on %5x%6")
                                                              .arg(box->frameGeometry().x())
                                                              .arg(box->frameGeometry().y())
                                                              .arg(box->frameGeometry().width())
                                                              .arg(box->frameGeometry().height())
                                                              .arg(screen.width())
                                                              .arg(screen.height()));
            auto *buttons = box->findChild<QDialogButtonBox *>();
            for (QAbstractButton *button : buttons->buttons())
                expect(button->isVisible() && box->rect().contains(QRect(
                                                  button->mapTo(box, QPoint()), button->size())),
                       button->text() + " is not in view");
            auto *text = box->findChild<QScrollArea *>();
            expect(text != nullptr, "the text does not scroll");
            if (!text)
                return box->reject();
            QWidget *body = text->widget();
            QScrollBar *bar = text->verticalScrollBar();
            const auto lastLineInView = [&] {
                return body->mapTo(text->viewport(), QPoint(0, body->height())).y() <=
                       text->viewport()->height();
            };
            // Every line of the text is as wide as the box shows it.
            expect(body->width() <= text->viewport()->width(), "the text is cut at the right");
            // Page Down, with the focus where the box put it.
            for (int i = 0; i < 100 && !lastLineInView(); ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            expect(lastLineInView(), "the keys do not reach the last line");
            bar->setValue(bar->minimum());
            for (int i = 0; i < 100 && !lastLineInView(); ++i) {
                const QPointF at = text->viewport()->rect().center();
                QWheelEvent wheel(at, text->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(text->viewport(), &wheel);
            }
            expect(lastLineInView(), "the wheel does not reach the last line");
            QTest::keyClick(box, Qt::Key_Escape);
        });
        watcher.start();
        QTest::keyClick(form->Text1, Qt::Key_F1);
        QTRY_VERIFY(seen);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    }

    // The menus' items read whole at a large desktop font: as many columns of the menu show
    // ink as the item's text and its shortcut take drawn whole.
    void menusReadWholeAtALargeFont_data() {
        QTest::addColumn<QString>("owner");
        QTest::newRow("the window's menu") << "Form1";
        QTest::newRow("a result's menu") << "Label4";
    }

    void menusReadWholeAtALargeFont() {
        QFETCH(QString, owner);
        const QFont desktop = QApplication::font();
        const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
        QFont large = desktop;
        large.setPointSize(24);
        QApplication::setFont(large);
        enter("15");
        QTest::mouseClick(form->Command1, Qt::LeftButton);

        QImage shown;
        QFont font;
        // Each item's place in the menu, its text and its shortcut.
        std::vector<std::pair<QRect, QStringList>> items;
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                watcher.stop();
                shown = popup->grab().toImage();
                font = popup->font();
                for (QAction *action : popup->actions())
                    if (!action->isSeparator())
                        items.push_back({popup->actionGeometry(action),
                                         {action->text(),
                                          action->shortcut().toString(QKeySequence::NativeText)}});
                popup->close();
            }
        });
        watcher.start();
        rightClick(owner);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!shown.isNull());
        QVERIFY(!items.empty());

        // Columns with ink, inside the menu's border.
        const auto inkColumns = [](const QImage &image, int inset) {
            const int background = qGray(image.pixel(inset, inset));
            int columns = 0;
            for (int x = inset; x < image.width() - inset; ++x)
                for (int y = inset; y < image.height() - inset; ++y)
                    if (std::abs(qGray(image.pixel(x, y)) - background) > 24) {
                        ++columns;
                        break;
                    }
            return columns;
        };
        // Item by item: a separator's line would count every column.
        for (const auto &[place, texts] : items) {
            int whole = 0;
            for (const QString &text : texts) {
                const QFontMetrics metrics(font);
                QImage drawn(metrics.horizontalAdvance(text) + 2 * metrics.height(),
                             2 * metrics.height(), QImage::Format_RGB32);
                drawn.fill(Qt::white);
                QPainter painter(&drawn);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(drawn.rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text);
                painter.end();
                whole += inkColumns(drawn, 0);
            }
            const qreal scale = shown.devicePixelRatio();
            const int columns = inkColumns(
                shown.copy(QRectF(QPointF(place.topLeft()) * scale, QSizeF(place.size()) * scale)
                               .toRect()),
                0);
            QVERIFY2(columns >= whole - 4, qPrintable(QString("%1 of %2 columns of \"%3\"")
                                                          .arg(columns)
                                                          .arg(whole)
                                                          .arg(texts.join(u' '))));
        }
    }

    // Moved to another screen, the window takes that screen's conversion: the whole layout in
    // view on a small one, the layout at the screen's DPI again on a large one.
    void takesTheConversionOfItsScreen() {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (screens.size() < 2)
            QSKIP("for two screens only");
        QCOMPARE(form->screen(), screens[0]);
        QCOMPARE(form->pixelsPerInch(), double(form->logicalDpiY()));
        const WorkedResult &fifteen = workedResult("fifteen");
        enter(utf8(fifteen.text));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        const auto moveTo = [this](QScreen *screen) {
            form->showNormal();
            form->windowHandle()->setScreen(screen);
            form->move(screen->geometry().topLeft() + QPoint(20, 20));
            form->showMaximized();
            QTRY_COMPARE(form->screen(), screen);
            QTRY_VERIFY(form->isMaximized());
            QTRY_COMPARE(form->size() + QSize(4, 4), screen->availableGeometry().size());
        };
        moveTo(screens[1]);
        for (QWidget *c : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(form->rect().contains(c->geometry()),
                     qPrintable(c->objectName() + " lies outside the client area"));
        QVERIFY(form->pixelsPerInch() < form->logicalDpiY());
        VERIFY_SHOWS(*form, fifteen);
        verifyTextsFit();
        moveTo(screens[0]);
        QCOMPARE(form->pixelsPerInch(), double(form->logicalDpiY()));
        QCOMPARE(form->Label11->geometry().topLeft(),
                 tessane::controlBox("Label11").topLeft() / 15);
        verifyTextsFit();
    }
    // The reading of the last successful click, its radius and its Tessane value with the
    // window's marks, as one line of three cells, from the entry wherever it is: its keys with
    // the focus in either control, and every menu of the window, opened by the menu key (as
    // the platform sends it), by Shift+F10 or by a right click. Disabled before the first
    // result. The box keeps its own edit menu, the results their own Copy.
    void copyReadingAndResults_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("way");     // "keys", "menu key", "Shift+F10" or "right click"
        QTest::addColumn<QString>("clicked"); // for a right click
        QTest::newRow("keys in the box") << "Text1"
                                         << "keys"
                                         << "";
        QTest::newRow("keys on the button") << "Command1"
                                            << "keys"
                                            << "";
        QTest::newRow("menu key in the box") << "Text1"
                                             << "menu key"
                                             << "";
        QTest::newRow("menu key on the button") << "Command1"
                                                << "menu key"
                                                << "";
        QTest::newRow("Shift+F10 in the box") << "Text1"
                                              << "Shift+F10"
                                              << "";
        QTest::newRow("Shift+F10 on the button") << "Command1"
                                                 << "Shift+F10"
                                                 << "";
        QTest::newRow("right click on the radius") << "Text1"
                                                   << "right click"
                                                   << "Label9";
        QTest::newRow("right click on the seconds") << "Command1"
                                                    << "right click"
                                                    << "Label10";
        QTest::newRow("right click on a caption") << "Text1"
                                                  << "right click"
                                                  << "Label3";
        QTest::newRow("right click on the window") << "Text1"
                                                   << "right click"
                                                   << "Form1";
    }

    void copyReadingAndResults() {
        QFETCH(QString, focus);
        QFETCH(QString, way);
        QFETCH(QString, clicked);
        QAction *copy = entry(*form, "copyResults");
        QVERIFY(copy);
        // Keys of its own, shown in the menus, that the box does not take for itself.
        QVERIFY(!copy->shortcut().isEmpty());
        const std::unique_ptr<QMenu> boxMenu(form->Text1->createStandardContextMenu());
        QStringList boxEntries;
        for (QAction *action : boxMenu->actions()) {
            boxEntries << action->text();
            QVERIFY(!action->text().endsWith(u'\t' +
                                             copy->shortcut().toString(QKeySequence::NativeText)));
        }

        QStringList menu;
        bool entryEnabled = false;
        // Every entry of the menu is there for screen readers, in this menu.
        bool entriesAccessible = false;
        // Copies the way the row names; the menu that opens is read, and the entry chosen in
        // it as a user chooses it.
        const auto copyAsAsked = [&] {
            QWidget *focused = form->findChild<QWidget *>(focus);
            focused->setFocus();
            menu.clear();
            entryEnabled = false;
            if (way == QLatin1String("keys")) {
                QTest::keySequence(focused, copy->shortcut());
                return;
            }
            QTimer watcher;
            watcher.setInterval(10);
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!popup)
                    return;
                watcher.stop();
                for (QAction *action : popup->actions())
                    if (!action->isSeparator())
                        menu << action->text();
                entryEnabled = popup->actions().contains(copy) && copy->isEnabled();
                QAccessibleInterface *list = QAccessible::queryAccessibleInterface(popup);
                entriesAccessible = list && list->childCount() == popup->actions().size();
                for (int i = 0; entriesAccessible && i < list->childCount(); ++i) {
                    QAccessibleInterface *item = list->child(i);
                    entriesAccessible = item && item->isValid() && item->parent() &&
                                        item->parent()->object() == popup;
                }
                QMetaObject::invokeMethod(
                    popup,
                    [popup, copy, enabled = entryEnabled] {
                        if (!enabled)
                            return QTest::keyClick(popup, Qt::Key_Escape);
                        popup->setActiveAction(copy);
                        QTest::keyClick(popup, Qt::Key_Return);
                    },
                    Qt::QueuedConnection);
            });
            watcher.start();
            if (way == QLatin1String("menu key")) {
                const QPoint at =
                    focused->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
                QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
                QApplication::sendEvent(focused, &event);
            } else if (way == QLatin1String("Shift+F10")) {
                QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
            } else {
                QWidget *spot =
                    clicked == "Form1" ? form.get() : form->findChild<QWidget *>(clicked);
                const QPoint at = spot == form.get() ? form->Command1->geometry().bottomLeft() +
                                                           QPoint(0, form->Command1->height())
                                                     : spot->rect().center();
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, spot->mapToGlobal(at));
                QApplication::sendEvent(spot, &event);
            }
            QTRY_VERIFY(!menu.isEmpty());
            QTRY_VERIFY(!QApplication::activePopupWidget());
        };
        // The menu that opened: the box's own entries, a result's Copy, or the window's own,
        // each with the entry after them.
        const auto verifyMenu = [&] {
            if (way == QLatin1String("keys"))
                return;
            QVERIFY(entriesAccessible);
            const QString owner = way == QLatin1String("right click") ? clicked : focus;
            const bool ownEntries = owner == QLatin1String("Text1") ||
                                    owner == QLatin1String("Label9") ||
                                    owner == QLatin1String("Label10");
            // After the control's own entries (in the box's, the table's entry after it);
            // among the window's.
            const QString table = entry(*form, "calculateTable")->text();
            if (owner == QLatin1String("Text1"))
                QCOMPARE(menu.mid(menu.size() - 2), (QStringList{copy->text(), table}));
            else
                QVERIFY(ownEntries ? menu.back() == copy->text() : menu.contains(copy->text()));
            if (owner == QLatin1String("Text1"))
                QCOMPARE(menu.mid(0, menu.size() - 2), [&] {
                    QStringList own;
                    for (const QString &text : boxEntries)
                        if (!text.isEmpty())
                            own << text;
                    return own;
                }());
            else if (owner == QLatin1String("Label9") || owner == QLatin1String("Label10"))
                QCOMPARE(menu.front(), copyAction(form->findChild<QLabel *>(owner))->text());
            else
                QVERIFY(menu.contains(entry(*form, "aboutTessane")->text()) &&
                        menu.contains(entry(*form, "quit")->text()));
        };

        // Before the first result there is nothing to copy.
        QVERIFY(!copy->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        copyAsAsked();
        verifyMenu();
        QVERIFY(!entryEnabled);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

        // 15 clicked, then a refused text and a reading typed but not clicked: the results are
        // not the box's, and nothing is copied in their name.
        const WorkedResult &fifteen = workedResult("fifteen");
        enter(utf8(fifteen.text));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        enter("abc");
        QVERIFY(clickAndCloseDialog(*form).shown);
        // The window system's part: the window active again once the box is gone.
        QTRY_VERIFY(form->isActiveWindow());
        QVERIFY(!copy->isEnabled());
        enter("99");
        QVERIFY(!copy->isEnabled());
        copyAsAsked();
        verifyMenu();
        QVERIFY(!entryEnabled);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        // The box's text that was clicked again: what is copied is that click, as the window
        // shows it.
        enter(utf8(fifteen.text));
        QVERIFY(copy->isEnabled());
        copyAsAsked();
        verifyMenu();
        const QString line = QGuiApplication::clipboard()->text();
        COMPARE_WORKED(line, copiedLine(*form, fifteen), fifteen);
        // One row of three cells, as plain text ends no line, and as the table's one row.
        QCOMPARE(line.split(u'\t').size(), 3);
        QVERIFY(!line.contains(u'\n') && !line.contains(u'\r'));
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(htmlTableRows(data->html()), QStringList{line});
        QCOMPARE(rtfTableRows(data->data(kRtfFormat)), QStringList{line});
        QTRY_COMPARE(QApplication::focusWidget(), form->findChild<QWidget *>(focus));
        QCOMPARE(form->Text1->text(), utf8(fifteen.text));
    }

    // The reading copied is the one the click read, written as a reading is, whatever the box
    // held; the radius and the value as the window shows them.
    void copiedAsTheWindowShows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("row"); // of the worked results, whose reading it is
        QTest::newRow("zero") << typed("zero") << "zero";
        QTest::newRow("kana minus, full-width digits") << "ー１５"
                                                       << "minus_fifteen";
        QTest::newRow("spaces and a plus sign") << " +960 "
                                                << "r960";
        QTest::newRow("lowest") << typed("min") << "min";
    }

    void copiedAsTheWindowShows() {
        QFETCH(QString, text);
        QFETCH(QString, row);
        const WorkedResult &worked = workedResult(row.toStdString());
        form->Text1->clear();
        form->Text1->insert(text);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        entry(*form, "copyResults")->trigger();
        COMPARE_WORKED(QGuiApplication::clipboard()->text(), copiedLine(*form, worked), worked);
    }

    // The table's entry, from its keys in the box: the readings on the clipboard (a column, a
    // row, lines of a text) put back as a table, in plain text, HTML and RTF, a row for each in the
    // copy's form, a refused line's row in its place; one message in the user's language; the
    // window's results and box as they were. Each row is a worked result's name, or a refusal's
    // reason and the text it quotes.
    void tableFromTheClipboard_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("rows");
        const auto t = [](const char *row) { return typed(row); };
        QTest::newRow("column") << t("fifteen") + "\n" + t("min") + "\n" + t("max") + "\n"
                                << QStringList{"fifteen", "min", "max"};
        QTest::newRow("column with a bad line, CR LF")
            << t("fifteen") + "\r\n12a\r\n\r\n40000\r\n" + t("twenty") + "\r\n"
            << QStringList{"fifteen", "not_whole 12a", "empty", "out_of_range 40000", "twenty"};
        // Characters that RTF writes as escapes: its markup's, and full-width ones beyond
        // U+7FFF (a negative \\uN).
        QTest::newRow("refused markup and full-width text")
            << QString("{\\x}\n１２ａ\n") << QStringList{"not_whole {\\x}", "not_whole １２ａ"};
        QTest::newRow("row of cells") << t("six") + "\t" + t("minus_six") + "\t" + t("r959")
                                      << QStringList{"six", "minus_six", "r959"};
        QTest::newRow("many refused")
            << QString("x\n").repeated(12) << QStringList(12, QStringLiteral("not_whole x"));
        QTest::newRow("nothing") << "" << QStringList{};
        QTest::newRow("only blanks") << " \n\t\n" << QStringList{};
    }

    void tableFromTheClipboard() {
        QFETCH(QString, clipboard);
        QFETCH(QStringList, rows);
        QAction *table = entry(*form, "calculateTable");
        QVERIFY(table);
        QCOMPARE(table->shortcut(), tessane::tableEntryKeys());
        QVERIFY(form->actions().contains(table));
        const WorkedResult &fifteen = workedResult("fifteen");
        enter(utf8(fifteen.text));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        const QStringList before = results(*form);

        QGuiApplication::clipboard()->setText(clipboard);
        const Dialog dialog =
            closeDialogAfter([&] { QTest::keySequence(form->Text1, tessane::tableEntryKeys()); });
        QVERIFY(dialog.shown);
        QCOMPARE(dialog.title, QStringLiteral("Tessane"));
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        if (rows.isEmpty()) {
            QCOMPARE(dialog.text, inCatalogue(inEnglish(tessane::noReadingsOnClipboard)));
            // Left as it was.
            QCOMPARE(data->text(), clipboard);
            QVERIFY(!data->hasHtml());
            QVERIFY(!data->hasFormat(kRtfFormat));
        } else {
            const std::map<QString, Reason> reasons = {{"empty", Reason::Empty},
                                                       {"not_whole", Reason::NotWholeNumber},
                                                       {"out_of_range", Reason::OutOfRange}};
            QStringList expected;
            QStringList refusedLines;
            for (qsizetype i = 0; i < rows.size(); ++i) {
                const QString name = rows[i].section(u' ', 0, 0);
                if (!reasons.count(name)) {
                    expected << copiedLine(*form, workedResult(name.toStdString()));
                    continue;
                }
                const QString quoted = rows[i].section(u' ', 1);
                const QString sentence = refusal(reasons.at(name), quoted);
                expected << quoted + u'\t' + plainText(sentence);
                // Lines and cells alike: these cases have one cell a line, or one line.
                const QString line = QString::number(clipboard.contains(u'\n') ? i + 1 : 1);
                const QString english = inEnglish([&] {
                    return tessane::refusalMessage(
                        tessane::ConversionError(reasons.at(name), quoted.toStdString(), {}));
                });
                refusedLines << inCatalogue("Line " + line + ": " + english, {line, english},
                                            {line, sentence});
            }
            QCOMPARE(data->text(), expected.join(u'\n') + u'\n');
            QVERIFY(data->hasHtml());
            QCOMPARE(htmlTableRows(data->html()), expected);
            QCOMPARE(rtfTableRows(data->data(kRtfFormat)), expected);
            QStringList message{counted("Readings calculated: %n. The table is on the clipboard.",
                                        int(rows.size() - refusedLines.size()))};
            if (!refusedLines.isEmpty())
                message << counted("Lines refused: %n. Their rows in the table say why:",
                                   int(refusedLines.size()))
                        << refusedLines.mid(0, 10);
            if (refusedLines.size() > 10)
                message << counted("… and %n more.", int(refusedLines.size() - 10));
            QCOMPARE(dialog.text.split(u'\n'), message);
        }
        // The window's own results and box, and their copy, as they were.
        QCOMPARE(results(*form), before);
        QCOMPARE(form->Text1->text(), utf8(fifteen.text));
        QVERIFY(entry(*form, "copyResults")->isEnabled());
        QTRY_VERIFY(form->isActiveWindow());
    }

    // A column pasted into the box and calculated is refused as several readings, naming the
    // entry that calculates it, whose keys the box does not take.
    void columnInTheBox_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        const QString a = typed("fifteen"), b = typed("min"), c = typed("max");
        QTest::newRow("column") << a + "\n" + b + "\n" + c + "\n"
                                << a + "<U+000A>" + b + "<U+000A>" + c;
        QTest::newRow("row of cells") << a + "\t" + b << a + "<U+0009>" + b;
        QTest::newRow("CR LF, a bad line") << a + "\r\nabc" << a + "<U+000D><U+000A>abc";
    }

    void columnInTheBox() {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        enter(text);
        const Dialog dialog = clickAndCloseDialog(*form);
        QVERIFY(dialog.shown);
        QCOMPARE(dialog.text, severalReadings(quoted));
        const std::unique_ptr<QMenu> boxMenu(form->Text1->createStandardContextMenu());
        for (QAction *action : boxMenu->actions())
            QVERIFY(action->shortcut() != tessane::tableEntryKeys());
    }

    // The quit entry takes the platform's quit key, or where it has none Alt+F4 (Windows) or
    // Ctrl+Q, and is in the window's menu; either closes the window, as the window system does.
    void quitClosesTheWindow_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("fromMenu"); // else by its keys
        QTest::newRow("keys in the box") << "Text1" << false;
        QTest::newRow("keys on the button") << "Command1" << false;
        QTest::newRow("the window's menu") << "Command1" << true;
    }

    void quitClosesTheWindow() {
        QFETCH(QString, focus);
        QFETCH(bool, fromMenu);
        QAction *quit = entry(*form, "quit");
        QVERIFY(quit);
        const QList<QKeySequence> platform = QKeySequence::keyBindings(QKeySequence::Quit);
#ifdef Q_OS_WIN
        QCOMPARE(quit->shortcut(),
                 platform.isEmpty() ? QKeySequence(Qt::ALT | Qt::Key_F4) : platform.front());
#else
        // Under any platform theme, also one that gives no quit key, as the offscreen
        // platform's gives none.
        QCOMPARE(quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
#endif
        QWidget *focused = form->findChild<QWidget *>(focus);
        focused->setFocus();
        if (fromMenu) {
            QTimer watcher;
            watcher.setInterval(10);
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!popup || !popup->actions().contains(quit))
                    return;
                watcher.stop();
                QMetaObject::invokeMethod(
                    popup,
                    [popup, quit] {
                        popup->setActiveAction(quit);
                        QTest::keyClick(popup, Qt::Key_Return);
                    },
                    Qt::QueuedConnection);
            });
            watcher.start();
            QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            QTest::keySequence(focused, quit->shortcut());
        }
        QTRY_VERIFY(!form->isVisible());
    }

    // The button's keyboard focus shows in light, dark and high-contrast schemes: a ring at
    // least two pixels wide that stands out 3:1 or more against what lies on either side of
    // it, at each of the button's four sides, where the button without the focus shows other
    // pixels.
    void focusShowsInEveryScheme_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QString>("control");
        for (const auto &[name, palette] : colourSchemes())
            for (const char *control : {"Command1", "Text1", "About box OK", "About box Qt"})
                QTest::addRow("%s, %s", control, name) << palette << QString(control);
    }

    void focusShowsInEveryScheme() {
        QFETCH(QPalette, palette);
        QFETCH(QString, control);
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QApplication::setPalette(palette);
        QTRY_COMPARE(form->Command1->palette().color(QPalette::Highlight),
                     palette.color(QPalette::Highlight));
        QCOMPARE(QApplication::focusWidget(), form->Text1);

        // Each without the focus, then given it from the keyboard; in the About box, its two
        // buttons.
        QImage unfocused, focused;
        QRect box;
        // The window's own focus: the About box may not be active yet when it is first seen.
        const auto shoot = [&](QWidget *window, QWidget *focusable) {
            for (int i = 0; i < 10 && window->focusWidget() == focusable; ++i)
                QTest::keyClick(window, Qt::Key_Tab);
            unfocused = drawn(window);
            for (int i = 0; i < 10 && window->focusWidget() != focusable; ++i)
                QTest::keyClick(window, Qt::Key_Tab);
            QCOMPARE(window->focusWidget(), focusable);
            focused = drawn(window);
            box = QRect(focusable->mapTo(window, QPoint()), focusable->size());
        };
        if (control.startsWith(QLatin1String("About"))) {
            QTimer watcher;
            watcher.setInterval(10);
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                watcher.stop();
                // Shown in full and with its place and size settled, as a user sees it.
                const auto close = qScopeGuard([dialog] { dialog->reject(); });
                QVERIFY(QTest::qWaitForWindowExposed(dialog));
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                auto *buttons = dialog->findChild<QDialogButtonBox *>();
                QAbstractButton *ok = buttons->button(QDialogButtonBox::Ok);
                QAbstractButton *other =
                    buttons->buttons().value(buttons->buttons().indexOf(ok) == 0 ? 1 : 0);
                shoot(dialog, control == QLatin1String("About box OK") ? ok : other);
            });
            watcher.start();
            QTest::keyClick(form.get(), Qt::Key_F1);
        } else {
            shoot(form.get(), form->findChild<QWidget *>(control));
        }
        QVERIFY(!focused.isNull());

        // At the middle of each side, from outside the control inward: the pixel outside, the
        // ring (the pixels that stand out 3:1 against it) and the pixel just inside the ring.
        struct Side {
            const char *name;
            QPoint outside;
            QPoint inward;
        };
        const Side sides[] = {
            {"left", {box.left() - 1, box.center().y()}, {1, 0}},
            {"right", {box.right() + 1, box.center().y()}, {-1, 0}},
            {"top", {box.center().x(), box.top() - 1}, {0, 1}},
            {"bottom", {box.center().x(), box.bottom() + 1}, {0, -1}},
        };
        const auto measure = [&](const QImage &shot, const Side &side) {
            const QRgb outside = shot.pixel(side.outside);
            int width = 0;
            QPoint at = side.outside + side.inward;
            while (width < 10 && contrast(shot.pixel(at), outside) >= 3) {
                ++width;
                at += side.inward;
            }
            const QRgb ring = shot.pixel(side.outside + side.inward);
            return std::tuple(width, contrast(ring, outside), contrast(ring, shot.pixel(at)));
        };
        for (const Side &side : sides) {
            const auto [width, againstOutside, againstInside] = measure(focused, side);
            qInfo("%s: %d px, %.2f:1 outside, %.2f:1 inside", side.name, width, againstOutside,
                  againstInside);
            QVERIFY2(width >= 2 && againstInside >= 3, side.name);
            // Drawn by the focus: a style may draw a light button on a dark window, whose face
            // stands out as much, but not in the ring's colours.
            for (int i = 1; i <= width; ++i) {
                const QPoint at = side.outside + i * side.inward;
                QVERIFY2(unfocused.pixel(at) != focused.pixel(at), side.name);
            }
        }
    }

    // Without the focus, the text box shows where it is in every scheme: a frame along its
    // edge that stands out 3:1 or more against the window at each of its four sides (the
    // schemes' box is of the window's colour).
    void boxFramedInEveryScheme_data() {
        QTest::addColumn<QPalette>("palette");
        for (const auto &[name, palette] : colourSchemes())
            QTest::newRow(name) << palette;
    }

    void boxFramedInEveryScheme() {
        QFETCH(QPalette, palette);
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QApplication::setPalette(palette);
        QTRY_COMPARE(form->Text1->palette().color(QPalette::Window),
                     palette.color(QPalette::Window));
        form->Command1->setFocus();
        QTRY_VERIFY(!form->Text1->hasFocus());
        const QImage shot = drawn(form.get());
        const QRect box(form->Text1->mapTo(form.get(), QPoint()), form->Text1->size());
        const QRgb window = shot.pixel(box.left() - 1, box.center().y());
        QCOMPARE(QColor(window), palette.color(QPalette::Window));
        const std::pair<const char *, QPoint> edges[] = {
            {"left", {box.left(), box.center().y()}},
            {"right", {box.right(), box.center().y()}},
            {"top", {box.center().x(), box.top()}},
            {"bottom", {box.center().x(), box.bottom()}},
        };
        for (const auto &[side, edge] : edges) {
            const QPoint inward = box.center() - edge;
            const QPoint step(inward.x() ? inward.x() / std::abs(inward.x()) : 0,
                              inward.y() ? inward.y() / std::abs(inward.y()) : 0);
            // Within the box's first two pixels, as a style draws a frame.
            const double best = std::max(contrast(shot.pixel(edge), window),
                                         contrast(shot.pixel(edge + step), window));
            qInfo("%s: %.2f:1", side, best);
            QVERIFY2(best >= 3, side);
        }
    }

    // A refusal's leading direction mark is that of its sentence's language, whatever the
    // window's layout direction (-reverse): left to right in the program's own catalogues
    // (English and Japanese both), and as its sentence reads in a test catalogue; the quoted
    // text is isolated in each.
    void refusalReadsInItsSentencesDirection_data() {
        QTest::addColumn<Qt::LayoutDirection>("layout");
        QTest::addColumn<QString>("sentence"); // a test catalogue's; empty for the program's own
        QTest::addColumn<QChar>("mark");
        const QChar leftToRight(0x200E), rightToLeft(0x200F);
        const QString hebrew = QStringLiteral("הקלט %1 אינו מספר שלם בין %2 ל־%3.");
        QTest::newRow("own catalogue") << Qt::LeftToRight << QString() << leftToRight;
        QTest::newRow("own catalogue, -reverse") << Qt::RightToLeft << QString() << leftToRight;
        QTest::newRow("Hebrew") << Qt::LeftToRight << hebrew << rightToLeft;
        QTest::newRow("Hebrew, -reverse") << Qt::RightToLeft << hebrew << rightToLeft;
        // The quotation first: the direction is that of the first letter after it.
        QTest::newRow("Arabic after the quotation")
            << Qt::LeftToRight << QStringLiteral("%1 ليس عددًا صحيحًا من %2 إلى %3.") << rightToLeft;
        QTest::newRow("Latin, -reverse")
            << Qt::RightToLeft << QStringLiteral("%1: refused, not from %2 to %3.") << leftToRight;
    }

    void refusalReadsInItsSentencesDirection() {
        QFETCH(Qt::LayoutDirection, layout);
        QFETCH(QString, sentence);
        QFETCH(QChar, mark);
        const auto restore =
            qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        QGuiApplication::setLayoutDirection(layout);
        RefusalCatalogue catalogue(sentence);
        if (!sentence.isEmpty())
            QCoreApplication::installTranslator(&catalogue);
        const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&catalogue); });
        enter("abc");
        const Dialog dialog = clickAndCloseDialog(*form);
        QVERIFY(dialog.shown);
        const QString quoted = QChar(0x2068) + QStringLiteral("abc") + QChar(0x2069);
        QVERIFY2(dialog.text.startsWith(mark), qPrintable(dialog.text));
        QVERIFY(dialog.text.contains(quoted));
        QCOMPARE(dialog.text.count(QChar(0x200E)) + dialog.text.count(QChar(0x200F)), 1);
        QCOMPARE(dialog.text, sentence.isEmpty()
                                  ? refusal(Reason::NotWholeNumber, QStringLiteral("abc"))
                                  : mark + QString(sentence).arg(
                                               quoted, QString::number(tessane::kLowestReading),
                                               QString::number(tessane::kHighestReading)));
    }

    // The window's icon holds every image the program carries up to 64 pixels (title bars
    // and task bars draw it at 16 to 32, twice that at 200 %), and the About box draws its
    // icon from the one that the screen's scale calls for, not a smaller one enlarged; its
    // text names the keys of the window's entries.
    void iconAtEverySizeAndKeysInTheAboutBox() {
        QList<QSize> carried;
        for (const QFileInfo &image : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
            if (image.suffix() == QLatin1String("png"))
                carried << QImageReader(image.filePath()).size();
        QVERIFY(carried.size() > 3);
        QList<QSize> sizes = form->windowIcon().availableSizes();
        const auto byWidth = [](QSize a, QSize b) { return a.width() < b.width(); };
        std::sort(carried.begin(), carried.end(), byWidth);
        std::sort(sizes.begin(), sizes.end(), byWidth);
        QList<QSize> upTo64;
        std::copy_if(carried.begin(), carried.end(), std::back_inserter(upTo64),
                     [](QSize size) { return size.width() <= 64; });
        QCOMPARE(sizes, upTo64);

        QPixmap icon;
        QString texts;
        QTimer watcher;
        watcher.setInterval(10);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!box)
                return;
            watcher.stop();
            for (const QLabel *label : box->findChildren<QLabel *>()) {
                if (!label->pixmap().isNull())
                    icon = label->pixmap();
                texts += label->text();
            }
            QTest::keyClick(box, Qt::Key_Escape);
        });
        watcher.start();
        QTest::keyClick(form->Text1, Qt::Key_F1);
        QTRY_VERIFY(!texts.isEmpty());
        QVERIFY(!icon.isNull());
        const qreal scale = form->devicePixelRatioF();
        QCOMPARE(icon.devicePixelRatio(), scale);
        QCOMPARE(icon.size(), (icon.deviceIndependentSize() * scale).toSize());
        for (const char *name : {"copyResults", "quit", "calculateTable"}) {
            const QString keys = entry(*form, name)->shortcut().toString(QKeySequence::NativeText);
            QVERIFY2(texts.contains(keys), qPrintable(keys));
        }
    }
};

TESSANE_OFFSCREEN_TEST_MAIN(Form1Test)

#include "form1_test.moc"
