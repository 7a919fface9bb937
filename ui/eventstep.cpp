// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "eventstep.h"

#include "reading.h"
#include "table.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QString>
#include <QWidget>

namespace tessane {
namespace {

QString unexpectedMessage() {
    return QCoreApplication::translate("tessane::eventStep", "An unexpected error occurred.");
}

// The range as the sentences show it: as a reading is typed, without group separators.
QString lowest() {
    return QString::number(kLowestReading);
}
QString highest() {
    return QString::number(kHighestReading);
}

// A sentence that quotes the user's text. The text goes into a directional isolate, so that
// right-to-left letters in it cannot reorder the sentence around it; it holds no direction
// character of its own that could end the isolate early, since the calculation writes those
// out. The sentence starts with a mark of its own language's direction as well, taken from the
// sentence before the text goes in: the text document that the message box's selectable label
// is laid out with takes the paragraph's direction from its first strong letter without passing
// over isolates, and the quotation comes first. The window's layout direction (-reverse) has no
// say in how a sentence reads.
QString quoting(const QString &sentence, const std::string &quoted) {
    const QChar mark = sentence.isRightToLeft() ? QChar(0x200F) : QChar(0x200E);
    return mark + sentence.arg(QChar(0x2068) + QString::fromStdString(quoted) + QChar(0x2069),
                               lowest(), highest());
}

// An entry's text as a sentence names it: without its access key, whether marked inside a word
// ("Ta&ble") or after it, as Japanese texts mark it ("…計算(&B)").
QString entryName(QString text) {
    static const QRegularExpression afterIt(QStringLiteral("\\(&[^&]\\)"));
    static const QRegularExpression inside(QStringLiteral("&(.)"));
    return text.remove(afterIt).replace(inside, QStringLiteral("\\1"));
}

} // namespace

QString refusalMessage(const ConversionError &error) {
    switch (error.reason()) {
    case ConversionError::Reason::Empty:
        //: %1 and %2 are the lowest and the highest staff reading.
        return QCoreApplication::translate("tessane::eventStep",
                                           "Enter a staff reading: a whole number from %1 to %2.")
            .arg(lowest(), highest());
    case ConversionError::Reason::NotWholeNumber:
        //: %1 is the refused text without the spaces around it, cut short where it is long;
        //: a character that would not show itself (a control character, a zero-width space,
        //: a direction mark, …) is written as <U+0009>, <U+200B> and the like. %2 and %3 are
        //: the lowest and the highest staff reading.
        return quoting(QCoreApplication::translate("tessane::eventStep",
                                                   "“%1” is not a whole number. A staff reading "
                                                   "is a whole number from %2 to %3."),
                       error.quotableText());
    case ConversionError::Reason::OutOfRange:
        //: %1 is the refused number as typed, without the spaces around it. %2 and %3 are the
        //: lowest and the highest staff reading.
        return quoting(QCoreApplication::translate("tessane::eventStep",
                                                   "“%1” is out of range. A staff reading is a "
                                                   "whole number from %2 to %3."),
                       error.quotableText());
    case ConversionError::Reason::SeveralReadings: {
        //: %1 is the refused text, cut short, its line breaks and tabs written as <U+000A>,
        //: <U+0009> and the like. %2 and %3 are the lowest and the highest staff reading. %4 is
        //: the window's menu entry that calculates them all, %5 its keys.
        QString sentence = QCoreApplication::translate(
            "tessane::eventStep", "“%1” is several readings. The box takes one, a whole number "
                                  "from %2 to %3; to calculate a column of readings, copy it "
                                  "and choose “%4” (%5).");
        // Before the user's text goes in, which may hold a "%4" of its own.
        sentence.replace(QStringLiteral("%4"), entryName(tableEntryText()))
            .replace(QStringLiteral("%5"), tableEntryKeys().toString(QKeySequence::NativeText));
        return quoting(sentence, error.quotableText());
    }
    }
    return unexpectedMessage();
}

namespace {

QString failureMessage(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ConversionError &error) {
        return refusalMessage(error);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return unexpectedMessage();
}

} // namespace

void reportFailedStep(QWidget *window, std::exception_ptr failure) {
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tessane"),
                                failureMessage(failure), QMessageBox::Ok, window);
    box->setTextFormat(Qt::PlainText);
    // As after the About box: not every platform hands the activation back to the window, and
    // without it the keyboard would reach nothing; the window keeps its focus widget.
    const auto closed = [window] {
        if (window)
            window->activateWindow();
    };
#ifdef Q_OS_WASM
    // The browser's event loop cannot be entered again from inside an event (exec() would
    // never return): the box opens modal and goes once it is answered.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QDialog::finished, box, closed);
    box->open();
#else
    box->exec();
    delete box;
    closed();
#endif
}

} // namespace tessane
