#include "fittedtext.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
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
    const int full = QFontInfo(font).pixelSize();
    if (full <= 1)
        return font;
    // Unrounded widths and heights grow in proportion to the size, so the ratio gives the
    // size to start from; the rounded metrics that decide can allow a pixel more. Every size
    // tried loads a font engine (about a millisecond at start), so the search tries the one
    // above the estimate, then moves only one way: two sizes in all, as a rule.
    const QFontMetricsF unrounded(font);
    const double ratio = std::min(room.width() / unrounded.horizontalAdvance(text),
                                  room.height() / unrounded.height());
    int pixels = std::clamp(int(std::floor(full * ratio)), 1, full - 1);
    if (pixels + 1 < full && fits(atPixelSize(font, pixels + 1), text, room)) {
        ++pixels;
        while (pixels + 1 < full && fits(atPixelSize(font, pixels + 1), text, room))
            ++pixels;
    } else {
        while (pixels > 1 && !fits(atPixelSize(font, pixels), text, room))
            --pixels;
    }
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
