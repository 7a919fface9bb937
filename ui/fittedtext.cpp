#include "fittedtext.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace tessane {
namespace {

QFont atPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

bool fits(const QFont &font, const QString &text, const QSize &room) {
    // Advance and line height, not the ink: the ink needs every glyph loaded at each size
    // tried (measured: nearly all of the fitting's start-up cost), and these faces draw within
    // both.
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
}

// The control's text is measured in the font it inherits, never in a size it set earlier.
QFont inheritedFont(const QWidget *control) {
    return control->parentWidget() ? control->parentWidget()->font() : QApplication::font(control);
}

// Changes the control's font only when the size it is drawn at changes: every change makes a
// label lay its text out and paint again.
void applyFitted(QWidget *control, const QFont &inherited, const QFont &fitted) {
    if (fitted == inherited) {
        if (control->testAttribute(Qt::WA_SetFont))
            control->setFont(QFont());
        return;
    }
    if (control->testAttribute(Qt::WA_SetFont) && control->font() == fitted)
        return;
    QFont sizeOnly;
    sizeOnly.setPixelSize(fitted.pixelSize());
    control->setFont(sizeOnly);
}

} // namespace

QFont fittedFont(const QFont &font, const QString &text, const QSize &room) {
    if (text.isEmpty() || fits(font, text, room))
        return font;
    // Widths and heights grow about in proportion to the size, so start from the ratio and
    // step to the largest size that fits: two to four sizes tried.
    const int full = QFontInfo(font).pixelSize();
    if (full <= 1)
        return font;
    const QFontMetrics metrics(font);
    const double ratio =
        std::min(double(room.width()) / std::max(1, metrics.horizontalAdvance(text)),
                 double(room.height()) / std::max(1, metrics.height()));
    // Each size tried loads a font engine (about half a millisecond), so none is tried twice.
    int pixels = std::clamp(int(std::lround(full * ratio)), 1, full - 1);
    int tooLarge = full;
    while (pixels > 1 && !fits(atPixelSize(font, pixels), text, room))
        tooLarge = pixels--;
    while (pixels + 1 < tooLarge && fits(atPixelSize(font, pixels + 1), text, room))
        ++pixels;
    return atPixelSize(font, pixels);
}

void fitText(QLabel *label) {
    const QFont inherited = inheritedFont(label);
    applyFitted(label, inherited,
                fittedFont(inherited, label->text(), label->contentsRect().size()));
}

void fitText(QPushButton *button) {
    const QFont inherited = inheritedFont(button);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    applyFitted(button, inherited, fittedFont(inherited, button->text(), room.size()));
}

} // namespace tessane
