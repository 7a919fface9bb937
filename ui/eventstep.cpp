#include "eventstep.h"

#include "reading.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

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
// out. The sentence starts with a mark of the interface's own direction as well: the text
// document that the message box's selectable label is laid out with takes the paragraph's
// direction from its first strong letter without passing over isolates, and the quotation
// comes first.
QString quoting(const QString &sentence, const std::string &quoted) {
    const QChar mark = QGuiApplication::isRightToLeft() ? QChar(0x200F) : QChar(0x200E);
    return mark + sentence.arg(QChar(0x2068) + QString::fromStdString(quoted) + QChar(0x2069),
                               lowest(), highest());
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
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tessane"), failureMessage(failure),
                    QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace tessane
