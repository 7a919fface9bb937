// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1, the program's only window: the input row, the button and the two result rows.
//
// How the pieces meet: main.cpp opens the application (startup.h), creates one Form1 and
// hands it to startProgram(), which runs Form1_Load, connects Command1's click to
// Command1_Click and shows the window. Every event step goes through eventStep()
// (eventstep.h), so a refused reading becomes a message box instead of ending the program.
// Command1_Click asks CalculateReading (calc/reading.h) for the results; texts wider than
// their fixed boxes take the free room beside them or are drawn smaller, so they are never
// cut (fittedtext.h). The window's menus (the menu key, Shift+F10 or a right click) copy the
// reading and the results as one line, calculate the readings on the clipboard as a table
// (table.h) and quit; the button's focus is drawn by a style of the
// window's own, so that it shows in any colour scheme.
#pragma once

#include <QKeySequence>
#include <QMargins>
#include <QStringList>
#include <QWidget>

#include "reading.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QAction;
class QColor;
class QLabel;
class QScreen;
class QStyle;
class QLineEdit;
class QPushButton;

namespace tessane {

class LabelFitter;

// The proportional Japanese Gothic faces, in order of preference: the window's font is the
// first of them installed.
const QStringList &windowFontFamilies();

// WCAG's contrast ratio of two colours, 1 to 21: the button's focus ring takes a colour that
// stands out 3:1 against the window.
double contrastRatio(const QColor &a, const QColor &b);

// The style that draws the keyboard focus of a push button or a line edit as a ring that shows in
// every colour scheme, owned by `owner`: the window's button and box, and the About box's
// buttons.
QStyle *newFocusRingStyle(QObject *owner);

// The keys of the window's entries that copy the reading and the results, and that quit; the
// help names them.
QKeySequence copyResultsKeys();
QKeySequence quitKeys();

// The results, in the order the window shows them, and what each is called for assistive
// technology, in the user's language.
enum class Result { Radius, WholePart, Minutes, Seconds };
QString resultName(Result result);

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);

    // The two event steps.
    void Form1_Load();
    void Command1_Click();

    // Control positions are kept in twips; this is where they become pixels.
    int twipsToPixels(int twips) const;
    // The pixels an inch of the layout takes: the screen's DPI, or fewer where the maximized
    // window would not hold the whole layout.
    double pixelsPerInch() const { return pixelsPerInch_; }

    // The latest successful click.
    std::int16_t wholePart() const { return wholePart_; }
    std::int16_t minutes() const { return minutes_; }
    std::int16_t seconds() const { return seconds_; }
    std::int16_t reading() const { return reading_; }

    // In the order of the window's list of controls.
    QPushButton *Command1;
    QLineEdit *Text1;
    QLabel *Label11;
    QLabel *Label10;
    QLabel *Label9;
    QLabel *Label8;
    QLabel *Label7;
    QLabel *Label6;
    QLabel *Label5;
    QLabel *Label4;
    QLabel *Label3;
    QLabel *Label2;
    QLabel *Label1;

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place(QWidget *control, QRect twips);
    double conversionOnScreen() const;
    void applyFontSize();
    QSize restoredSize() const;
    void followScreen(QScreen *screen);
    void convertAgain();
    void showResult(QLabel *label, Result what, const std::string &text);
    void calculateClipboardTable();
    QString buttonPurpose() const;
    QString boxPurpose() const;
    void announce(const QString &sentence);
    void openMenuFromKeyboard();

    LabelFitter *labelFitter_ = nullptr;
    // Disabled until the first successful click, and while the box's text is not the one its
    // results are of.
    QAction *copyResults_ = nullptr;
    QAction *calculateTable_ = nullptr;
    // The latest successful click's results, and the box's text they are of.
    std::optional<ReadingResult> shown_;
    QString shownText_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Tell screen readers the sentences where Qt has no announcements, in turns (announce()).
    std::array<QWidget *, 2> announcers_{};
    std::size_t nextAnnouncer_ = 0;
#endif
    double pixelsPerInch_ = 0;
    // The frame the window system puts around the maximized window, once it is known.
    QMargins frame_;
    bool frameKnown_ = false;
    bool restoredSizeStale_ = false;
    bool refitOnExposure_ = false;
    bool followingScreen_ = false;
    QMetaObject::Connection screenChanges_[2];
    std::int16_t wholePart_ = 0;
    std::int16_t minutes_ = 0;
    std::int16_t seconds_ = 0;
    std::int16_t reading_ = 0;
};

} // namespace tessane
