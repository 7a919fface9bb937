#include "eventstep.h"

#include "reading.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

namespace tessane {
namespace {

QString refusalMessage(const ConversionError &error) {
    const QString text = QString::fromStdString(error.quotableText());
    switch (error.reason()) {
    case ConversionError::Reason::Empty:
        return QCoreApplication::translate(
            "tessane::eventStep", "Enter a staff reading: a whole number from -32768 to 32767.");
    case ConversionError::Reason::NotWholeNumber:
        //: %1 is the refused text, already cut short where it is long.
        return QCoreApplication::translate("tessane::eventStep",
                                           "“%1” is not a whole number. A staff reading is a "
                                           "whole number from -32768 to 32767.")
            .arg(text);
    case ConversionError::Reason::OutOfRange:
        //: %1 is the refused number as typed.
        return QCoreApplication::translate("tessane::eventStep",
                                           "“%1” is out of range. A staff reading is a whole "
                                           "number from -32768 to 32767.")
            .arg(text);
    }
    return QString::fromUtf8(error.what());
}

QString failureMessage(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ConversionError &error) {
        return refusalMessage(error);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QCoreApplication::translate("tessane::eventStep", "An unexpected error occurred.");
}

} // namespace

void reportFailedStep(QWidget *window, std::exception_ptr failure) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tessane"), failureMessage(failure),
                    QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace tessane
