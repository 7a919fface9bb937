// Texts that do not fit their fixed boxes at the window's font are drawn at the largest
// smaller size that does, so a result is never cut short ("120" must not read "12").
#pragma once

#include <QFont>

class QLabel;
class QPushButton;
class QSize;
class QString;

namespace tessane {

// `font` itself when `text` fits whole into `room`, else the same font at the largest smaller
// pixel size that fits.
QFont fittedFont(const QFont &font, const QString &text, const QSize &room);

// Call after the text changes. The control keeps the font it inherits when its text fits, and
// sets only a smaller size of its own when it does not.
void fitText(QLabel *label);
void fitText(QPushButton *button);

} // namespace tessane
