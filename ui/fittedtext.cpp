// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fittedtext.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace tessane {
namespace {

// A text's unrounded measures grow in proportion to the pixel size, so what it needs at the
// window's font says which size the room allows. The rounded measures that decide may each come
// out up to half a pixel below their share (and glyph advances are kept in 1/64 pixels), so the
// size is worked out with that much to spare for each rounded measure added up: never below the
// largest size that fits, and where it is above, stepped down from.
constexpr double slackFor(int roundedMeasures) {
    return 0.5 * roundedMeasures + 0.25;
}

#ifdef Q_OS_WIN
// Qt's font engine on Windows (GDI) hints each glyph's advance to whole pixels at each size, so
// there a text's width follows the size only roughly (at 9 pixels, "32768.0009765625" is 5
// pixels wider than its share) and the sizes above one that fits have to be tried too.
constexpr bool kHintedAdvances = true;
#else
constexpr bool kHintedAdvances = false;
#endif

// The largest pixel size below `full` at which `fitsAt` holds, 1 at least, where the room is
// `scale` times what the text needs at `full` pixels. Each size tried loads a font engine of its
// own, about 1 ms with its font configuration: as a rule, the first size tried is the one.
template <typename FitsAt> int largestFitting(int full, double scale, FitsAt fitsAt) {
    int pixels = std::clamp(int(std::floor(full * scale)), 1, full - 1);
    bool fit = fitsAt(pixels);
    while (fit && kHintedAdvances && pixels + 1 < full && fitsAt(pixels + 1))
        ++pixels;
    while (!fit && pixels > 1)
        fit = fitsAt(--pixels);
    return pixels;
}

QFont atPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

bool fits(const QFont &font, const QString &text, const QSize &room) {
    // Advance and line height, not the ink: the ink needs every glyph's outline at each size
    // tried, and these faces draw within both.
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

// A label centres its line in its box; this is where that puts the baseline.
qreal centredBaseline(qreal ascent, qreal descent, int height) {
    return (height - (ascent + descent)) / 2 + ascent;
}

// How far the ink of a text's first glyph reaches left of where the text starts, and of its
// last glyph past its advance ("T" does, by a pixel): room a label must give besides the
// advance, or that ink is cut. The bearings of a surrogate pair are not measured, as
// QFontMetrics measures single QChars.
template <typename Metrics>
std::pair<qreal, qreal> overhangs(const Metrics &metrics, const QString &text) {
    const qreal left = text.front().isSurrogate() ? 0 : metrics.leftBearing(text.front());
    const qreal right = text.back().isSurrogate() ? 0 : metrics.rightBearing(text.back());
    return {std::max(0.0, -left), std::max(0.0, -right)};
}

// The text at one size: whether it fits, the width it needs, and how far below the centred
// position it stands.
struct Trial {
    bool fits = false;
    bool tooWide = false;
    int lead = 0;
    int width = 0;
    qreal shift = 0;
    int inkHeight = 0; // where neither its line nor its ink is within the box
};

Trial tryFont(const QFont &font, const QString &text, const QSize &given, int widest,
              qreal baseline) {
    const QFontMetrics metrics(font);
    Trial trial;
    const auto [lead, trail] = overhangs(metrics, text);
    trial.lead = int(lead);
    trial.width = int(lead + metrics.horizontalAdvance(text) + trail);
    trial.tooWide = trial.width > widest;
    if (trial.tooWide)
        return trial;
    const QFontMetricsF unrounded(font);
    const qreal ascent = unrounded.ascent();
    const qreal descent = unrounded.descent();
    const qreal centred = centredBaseline(ascent, descent, given.height());
    // On the window font's baseline where the text is whole there, else centred as it is.
    // Whole where its line is within the box, or else its ink is (a tall face's line may be
    // higher than the box while its glyphs are not; their outlines are measured only then).
    std::optional<QRect> ink;
    for (const qreal where : {baseline, centred}) {
        bool whole = where - ascent >= 0 && where + descent <= given.height();
        if (!whole) {
            if (!ink)
                ink = metrics.tightBoundingRect(text);
            const long row = std::lround(where);
            whole = row + ink->top() >= 0 && row + ink->bottom() < given.height();
        }
        if (whole) {
            trial.fits = true;
            trial.shift = where - centred;
            return trial;
        }
    }
    trial.inkHeight = ink->height();
    return trial;
}

} // namespace

QFont fittedFont(const QFont &font, const QString &text, const QSize &room) {
    if (text.isEmpty() || fits(font, text, room))
        return font;
    const int full = QFontInfo(font).pixelSize();
    if (full <= 1)
        return font;
    const QFontMetricsF unrounded(font);
    const double scale =
        std::min((room.width() + slackFor(1)) / unrounded.horizontalAdvance(text),
                 (room.height() + slackFor(2)) / unrounded.height()); // ascent and descent
    return atPixelSize(font, largestFitting(full, scale, [&](int pixels) {
                           return fits(atPixelSize(font, pixels), text, room);
                       }));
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

LabelFit fitLabel(const QFont &font, const QString &text, const QSize &given, int widest) {
    LabelFit fit;
    fit.width = given.width();
    if (text.isEmpty())
        return fit;
    const QFontMetricsF unrounded(font);
    const qreal baseline = centredBaseline(unrounded.ascent(), unrounded.descent(), given.height());
    Trial trial = tryFont(font, text, given, widest, baseline);
    if (trial.fits) {
        fit.leftMargin = trial.lead;
        fit.width = std::max(given.width(), trial.width);
        return fit;
    }
    const int full = QFontInfo(font).pixelSize();
    if (full <= 1)
        return fit;
    // Too wide: by the width it needs. Too high: by its ink, the least it needs upright.
    double scale = 0;
    if (trial.tooWide) {
        const auto [lead, trail] = overhangs(unrounded, text);
        scale = (widest + slackFor(3)) / (lead + unrounded.horizontalAdvance(text) + trail);
    } else {
        scale = (given.height() + slackFor(2)) / std::max(1, trial.inkHeight); // top and bottom
    }
    const auto at = [&](int pixels) {
        return tryFont(atPixelSize(font, pixels), text, given, widest, baseline);
    };
    const int pixels = largestFitting(full, scale, [&](int size) { return at(size).fits; });
    trial = at(pixels);
    fit.pixelSize = pixels;
    fit.leftMargin = trial.lead;
    fit.width = std::clamp(trial.width, given.width(), std::max(given.width(), widest));
    // The label keeps its centring; a margin above (or below) moves the centre by half its
    // size, which brings the smaller line down (or up) onto the baseline.
    const long margin = std::lround(2 * trial.shift);
    fit.topMargin = int(std::max(0L, margin));
    fit.bottomMargin = int(std::max(0L, -margin));
    return fit;
}

LabelFitter::LabelFitter(QWidget *window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

void LabelFitter::add(QLabel *label) {
    boxes_.push_back({label, label->geometry()});
    stale_ = true;
}

void LabelFitter::fit(QLabel *label) {
    if (!onScreen()) {
        stale_ = true;
    } else if (stale_) {
        fitAll();
    } else {
        const auto box = std::find_if(boxes_.begin(), boxes_.end(),
                                      [label](const Box &b) { return b.label == label; });
        if (box != boxes_.end())
            fitNow(*box);
    }
}

bool LabelFitter::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window_) {
        if (event->type() == QEvent::Show) {
            // The window's surface exists from here on, and says when it is first exposed.
            if (QWindow *surface = window_->windowHandle())
                surface->installEventFilter(this);
        } else if (event->type() == QEvent::Resize) {
            stale_ = true;
            if (onScreen())
                fitAll();
        }
    } else if (event->type() == QEvent::Expose && stale_ && onScreen()) {
        // Before the window paints: a window that opens maximized is first given its restored
        // size, and that layout would never be seen.
        fitAll();
    }
    return false;
}

bool LabelFitter::onScreen() const {
    const QWindow *surface = window_->windowHandle();
    return surface && surface->isExposed();
}

void LabelFitter::fitAll() {
    stale_ = false;
    for (const Box &box : boxes_)
        fitNow(box);
}

void LabelFitter::fitNow(const Box &box) {
    QLabel *label = box.label;
    const LabelFit fit = fitLabel(window_->font(), label->text(), box.given.size(), widest(box));
    // Each change makes the label lay its text out or paint again, so only changes are made.
    if (fit.pixelSize == 0) {
        if (label->testAttribute(Qt::WA_SetFont))
            label->setFont(QFont());
    } else if (!label->testAttribute(Qt::WA_SetFont) ||
               label->font().pixelSize() != fit.pixelSize) {
        QFont sizeOnly;
        sizeOnly.setPixelSize(fit.pixelSize);
        label->setFont(sizeOnly);
    }
    const QMargins margins(fit.leftMargin, fit.topMargin, 0, fit.bottomMargin);
    if (label->contentsMargins() != margins)
        label->setContentsMargins(margins);
    const QRect geometry(box.given.topLeft(), QSize(fit.width, box.given.height()));
    if (label->geometry() != geometry)
        label->setGeometry(geometry);
}

QRect LabelFitter::givenBox(const QWidget *control) const {
    for (const Box &box : boxes_)
        if (box.label == control)
            return box.given;
    return control->geometry();
}

int LabelFitter::widest(const Box &box) const {
    // Up to the nearest box to the right that shares any of the label's rows, or the client
    // area's right edge; never narrower than the given box.
    int right = window_->width();
    for (const QObject *child : window_->children()) {
        if (!child->isWidgetType() || child == box.label)
            continue;
        const auto *control = static_cast<const QWidget *>(child);
        if (control->isWindow())
            continue;
        const QRect other = givenBox(control);
        if (other.left() > box.given.left() && other.top() <= box.given.bottom() &&
            box.given.top() <= other.bottom())
            right = std::min(right, other.left());
    }
    return std::max(box.given.width(), right - box.given.left());
}

} // namespace tessane
