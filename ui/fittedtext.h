// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Texts that do not fit their fixed boxes are never cut ("120" must not read "12"). A label
// first takes the free room to its right; only what still does not fit is drawn smaller, and
// then on the baseline the window's font has in that box, so a row still reads as one line.
#pragma once

#include <QFont>
#include <QObject>
#include <QRect>

#include <vector>

class QLabel;
class QPushButton;
class QSize;
class QString;

namespace tessane {

// `font` itself when `text` fits whole into `room`, else the same font at the largest smaller
// pixel size that fits.
QFont fittedFont(const QFont &font, const QString &text, const QSize &room);

// Call after the text changes. The button keeps its box and centres its caption; it sets only a
// smaller size of its own when the caption does not fit.
void fitText(QPushButton *button);

// How a label shows `text` in its given box of `given` size when it may grow to `widest`
// pixels: at `font` or a smaller pixel size, the width it needs, and the margins that keep
// the ink of the first glyph inside and put the vertically centred text on the baseline
// `font` has in the box.
struct LabelFit {
    int pixelSize = 0; // 0: at `font` itself
    int width = 0;
    int leftMargin = 0;
    int topMargin = 0;
    int bottomMargin = 0;

    bool operator==(const LabelFit &) const = default;
};
LabelFit fitLabel(const QFont &font, const QString &text, const QSize &given, int widest);

// Keeps the labels of one window fitted: a label is fitted again when its text changes
// (fit()) and all of them when the window's size changes. Fitting waits until the window is
// on screen, so the sizes a window passes through while it opens cost nothing.
class LabelFitter : public QObject {
public:
    explicit LabelFitter(QWidget *window);

    // The label's geometry now is its given box: its left edge, top and height stay, and it
    // is as wide again whenever its text fits.
    void add(QLabel *label);
    void fit(QLabel *label);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Box {
        QLabel *label;
        QRect given;
    };
    bool onScreen() const;
    void fitAll();
    void fitNow(const Box &box);
    QRect givenBox(const QWidget *control) const;
    int widest(const Box &box) const;

    QWidget *window_;
    std::vector<Box> boxes_;
    bool stale_ = true;
};

} // namespace tessane
