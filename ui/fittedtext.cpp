#include "fittedtext.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tessane {
namespace {

// A text's measures at one size, as QFontMetrics gives them.
struct Measures {
    int advance = 0;
    int height = 0;
    int leftBearing = 0;  // of the first glyph
    int rightBearing = 0; // of the last glyph
    qreal ascent = 0;     // unrounded
    qreal descent = 0;
    // Measured by a copy of the font's engine (see SizedText): the right bearing may be a
    // pixel off, and the ink is not measured.
    bool copied = false;
};

Measures measuresOf(const QFont &font, const QString &text) {
    const QFontMetrics metrics(font);
    const QFontMetricsF unrounded(font);
    Measures m;
    m.advance = metrics.horizontalAdvance(text);
    m.height = metrics.height();
    if (!text.isEmpty()) {
        if (!text.front().isSurrogate())
            m.leftBearing = metrics.leftBearing(text.front());
        if (!text.back().isSurrogate())
            m.rightBearing = metrics.rightBearing(text.back());
    }
    m.ascent = unrounded.ascent();
    m.descent = unrounded.descent();
    return m;
}

// The sum of the glyphs' advances with the font's kerning pairs: the text's advance where
// shaping changes neither its glyphs nor their positions.
qreal unshapedAdvance(const QRawFont &engine, const QList<quint32> &glyphs) {
    qreal advance = 0;
    for (const QPointF &step : engine.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances))
        advance += step.x();
    return advance;
}

// One text at the sizes a search tries. Every pixel size a QFont is used at loads a font
// engine of its own, and loading one asks the font configuration again for the face's
// rendering settings: about 1 ms each at start, for sizes that are tried and never drawn. A
// copy of the window font's engine at another size keeps its face and settings, and measures
// alike without that: its line and left bearing are those of the font at that size, its right
// bearing may be a pixel off, and its advances are the font's where shaping leaves the text's
// advance as it is at the window font's size (with IPAPGothic, every text of the window: no
// ligatures, no contextual kerning). The font itself is loaded only at the size finally
// drawn, and where a copy cannot be made, lacks a character or would measure otherwise.
// (Copies are not laid out with QTextLayout::setRawFont: each layout keeps a font engine that
// is never freed.)
class SizedText {
public:
    SizedText(const QFont &font, const QString &text)
        : font_(font), text_(text), engine_(QRawFont::fromFont(font)) {
        if (text.isEmpty() || !engine_.isValid())
            return;
        const QList<uint> characters = text.toUcs4();
        if (!std::all_of(characters.begin(), characters.end(),
                         [&](uint c) { return engine_.supportsCharacter(c); }))
            return;
        glyphs_ = engine_.glyphIndexesForString(text);
        // Shaped and unshaped alike to 1/64 pixel, the precision of font metrics.
        copies_ = std::abs(QFontMetricsF(font).horizontalAdvance(text) -
                           unshapedAdvance(engine_, glyphs_)) < 1.0 / 128;
    }

    QFont font(int pixels) const {
        QFont sized = font_;
        sized.setPixelSize(pixels);
        return sized;
    }

    // Exactly as drawn: the font at that size.
    Measures drawn(int pixels) const { return measuresOf(font(pixels), text_); }
    // From a copy of the engine where one can be made, else as drawn.
    Measures tried(int pixels) const {
        if (!copies_)
            return drawn(pixels);
        QRawFont copy = engine_;
        copy.setPixelSize(pixels);
        if (!copy.isValid())
            return drawn(pixels);
        Measures m;
        m.copied = true;
        m.advance = int(std::lround(unshapedAdvance(copy, glyphs_)));
        m.ascent = copy.ascent();
        m.descent = copy.descent();
        m.height = int(std::lround(m.ascent)) + int(std::lround(m.descent));
        // The first and last glyphs are the first and last characters' (a surrogate pair's
        // bearings are not measured, as QFontMetrics measures single QChars).
        if (!text_.front().isSurrogate())
            m.leftBearing = int(std::lround(copy.boundingRect(glyphs_.front()).x()));
        if (!text_.back().isSurrogate()) {
            const QRectF ink = copy.boundingRect(glyphs_.back());
            const qreal advance = copy.advancesForGlyphIndexes({glyphs_.back()}).front().x();
            m.rightBearing = int(std::lround(std::round(advance) - ink.right()));
        }
        return m;
    }

private:
    QFont font_;
    QString text_;
    QRawFont engine_;
    QList<quint32> glyphs_;
    bool copies_ = false;
};

bool fits(const Measures &m, const QSize &room) {
    // Advance and line height, not the ink: the ink needs every glyph loaded at each size
    // tried (measured: nearly all of the fitting's start-up cost), and these faces draw within
    // both.
    return m.advance <= room.width() && m.height <= room.height();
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

// The text at one size: whether it fits, the width it needs, and how far below the centred
// position it stands. Undecided where measures of a copied engine (SizedText) cannot tell.
struct Trial {
    bool fits = false;
    bool tooWide = false;
    bool undecided = false;
    int lead = 0;
    int width = 0;
    qreal shift = 0;
};

Trial tryMeasures(const Measures &m, const QFont &font, const QString &text, const QSize &given,
                  int widest, qreal baseline) {
    Trial trial;
    // How far the ink of the text's first glyph reaches left of where the text starts, and of
    // its last glyph past its advance ("T" does, by a pixel): room the label must give besides
    // the advance, or that ink is cut.
    trial.lead = std::max(0, -m.leftBearing);
    trial.width = trial.lead + m.advance + std::max(0, -m.rightBearing);
    trial.tooWide = trial.width > widest;
    // A copy's right bearing may be a pixel off: it decides only where a pixel either way
    // decides the same.
    if (m.copied && m.rightBearing <= 1 &&
        (trial.lead + m.advance + std::max(0, 1 - m.rightBearing) > widest) !=
            (trial.lead + m.advance + std::max(0, -1 - m.rightBearing) > widest)) {
        trial.undecided = true;
        return trial;
    }
    if (trial.tooWide)
        return trial;
    const qreal centred = centredBaseline(m.ascent, m.descent, given.height());
    // On the window font's baseline where the text is whole there, else centred as it is.
    // Whole where its line is within the box, or else its ink is (a tall face's line may be
    // higher than the box while its glyphs are not; their outlines are measured only then).
    std::optional<QRect> ink;
    for (const qreal where : {baseline, centred}) {
        bool whole = where - m.ascent >= 0 && where + m.descent <= given.height();
        if (!whole) {
            if (m.copied) {
                trial.undecided = true;
                return trial;
            }
            if (!ink)
                ink = QFontMetrics(font).tightBoundingRect(text);
            const long row = std::lround(where);
            whole = row + ink->top() >= 0 && row + ink->bottom() < given.height();
        }
        if (whole) {
            trial.fits = true;
            trial.shift = where - centred;
            return trial;
        }
    }
    return trial;
}

} // namespace

QFont fittedFont(const QFont &font, const QString &text, const QSize &room) {
    if (text.isEmpty() || fits(measuresOf(font, text), room))
        return font;
    const int full = QFontInfo(font).pixelSize();
    if (full <= 1)
        return font;
    // Unrounded widths and heights grow in proportion to the size, so the ratio gives the
    // size to start from; the rounded metrics that decide can allow a pixel more. The search
    // tries the one above the estimate, then moves only one way: two sizes in all, as a rule,
    // and those above the one drawn are measured by copies of the font's engine.
    const QFontMetricsF unrounded(font);
    const double ratio = std::min(room.width() / unrounded.horizontalAdvance(text),
                                  room.height() / unrounded.height());
    int pixels = std::clamp(int(std::floor(full * ratio)), 1, full - 1);
    const SizedText sized(font, text);
    const auto fitsAt = [&](int size) { return fits(sized.tried(size), room); };
    if (pixels + 1 < full && fitsAt(pixels + 1)) {
        ++pixels;
        while (pixels + 1 < full && fitsAt(pixels + 1))
            ++pixels;
    }
    // What is drawn is measured as drawn; going down, the first size that fits is the one.
    while (pixels > 1 && !fits(sized.drawn(pixels), room))
        --pixels;
    return sized.font(pixels);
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
    Trial trial = tryMeasures(measuresOf(font, text), font, text, given, widest, baseline);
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
    const SizedText sized(font, text);
    const auto drawnAt = [&](int size) {
        return tryMeasures(sized.drawn(size), sized.font(size), text, given, widest, baseline);
    };
    const auto at = [&](int size) {
        const Trial tried =
            tryMeasures(sized.tried(size), sized.font(size), text, given, widest, baseline);
        return tried.undecided ? drawnAt(size) : tried;
    };
    if (pixels + 1 < full && at(pixels + 1).fits) {
        ++pixels;
        while (pixels + 1 < full && at(pixels + 1).fits)
            ++pixels;
    }
    // What is drawn is measured as drawn (its lead, width and shift); going down, the first
    // size that fits is the one.
    while (!(trial = drawnAt(pixels)).fits && pixels > 1)
        --pixels;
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
