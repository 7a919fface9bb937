#include "eventstep.h"

#include <QMessageBox>
#include <QString>

namespace tessane {

void reportFailedStep(QWidget *window, const char *message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tessane"), QString::fromUtf8(message),
                    QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace tessane
