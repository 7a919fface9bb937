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

// How far the ink of the text's first glyph reaches left of where the text starts, and of its
// last glyph past its advance ("T" does, by a pixel): room the label must give besides the
// advance, or that ink is cut.
int leftOverhang(const QFontMetrics &metrics, const QString &text) {
    const QChar first = text.front();
    return first.isSurrogate() ? 0 : std::max(0, -metrics.leftBearing(first));
}
int rightOverhang(const QFontMetrics &metrics, const QString &text) {
    const QChar last = text.back();
    return last.isSurrogate() ? 0 : std::max(0, -metrics.rightBearing(last));
}

// A label centres its line in its box; this is where that puts the baseline.
qreal centredBaseline(const QFontMetricsF &metrics, int height) {
    return (height - metrics.height()) / 2 + metrics.ascent();
}

// Whether the text, standing on `baseline`, is whole within a box `height` high: its line
// is, or else its ink is (a tall face's line may be higher than the box while its glyphs are
// not; their outlines are measured only then).
bool standsWithin(const QFontMetrics &metrics, const QFontMetricsF &unrounded, const QString &text,
                  qreal baseline, int height) {
    if (baseline - unrounded.ascent() >= 0 && baseline + unrounded.descent() <= height)
        return true;
    const QRect ink = metrics.tightBoundingRect(text);
    const long row = std::lround(baseline);
    return row + ink.top() >= 0 && row + ink.bottom() < height;
}

// The text at one font: whether it fits, the width it needs, and how far below the centred
// position it stands.
struct Trial {
    bool fits = false;
    bool tooWide = false;
    int lead = 0;
    int width = 0;
    qreal shift = 0;
};

Trial tryFont(const QFont &font, const QString &text, const QSize &given, int widest,
              qreal baseline) {
    Trial trial;
    const QFontMetrics metrics(font);
    trial.lead = leftOverhang(metrics, text);
    trial.width = trial.lead + metrics.horizontalAdvance(text) + rightOverhang(metrics, text);
    trial.tooWide = trial.width > widest;
    if (trial.tooWide)
        return trial;
    const QFontMetricsF unrounded(font);
    const qreal centred = centredBaseline(unrounded, given.height());
    // On the window font's baseline where the text is whole there, else centred as it is.
    for (const qreal where : {baseline, centred}) {
        if (standsWithin(metrics, unrounded, text, where, given.height())) {
            trial.fits = true;
            trial.shift = where - centred;
            return trial;
        }
    }
    return trial;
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
    const qreal baseline = centredBaseline(unrounded, given.height());
    Trial trial = tryFont(font, text, given, widest, baseline);
    if (trial.fits) {
        fit.leftMargin = trial.lead;
        fit.width = std::max(given.width(), trial.width);
        return fit;
    }
    const int full = QFontInfo(font).pixelSize();
    if (full <= 1)
        return fit;
    // As for the button: start from the unrounded ratio, try the size above it, then move one
    // way only. A text too high for its box is fitted by the line height, which never
    // overestimates.
    const double ratio = trial.tooWide ? widest / unrounded.horizontalAdvance(text)
                                       : given.height() / unrounded.height();
    int pixels = std::clamp(int(std::floor(full * ratio)), 1, full - 1);
    const auto at = [&](int size) {
        return tryFont(atPixelSize(font, size), text, given, widest, baseline);
    };
    if (pixels + 1 < full && (trial = at(pixels + 1)).fits) {
        ++pixels;
        for (Trial larger; pixels + 1 < full && (larger = at(pixels + 1)).fits; ++pixels)
            trial = larger;
    } else {
        while (!(trial = at(pixels)).fits && pixels > 1)
            --pixels;
    }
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
