// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include "controls.h"
#include "fittedtext.h"
#include "helpbox.h"
#include "reading.h"
#include "table.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyleOption>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessane {
namespace {

constexpr int kFontPoints = 36;

// What each result label is, for assistive technology, in the order of Result; translated
// where they are used, once the user's language is in place.
constexpr const char *kResultNames[] = {
    QT_TRANSLATE_NOOP("tessane::Form1", "corrected radius"),
    QT_TRANSLATE_NOOP("tessane::Form1", "Tessane whole part"),
    QT_TRANSLATE_NOOP("tessane::Form1", "Tessane minutes"),
    QT_TRANSLATE_NOOP("tessane::Form1", "Tessane seconds"),
};

// The Windows folder ships IPAPGothic here, beside Tessane.exe: a Windows without Japanese
// fonts has none of the listed faces and would draw the captions as boxes. Elsewhere (the
// Debian package depends on a Japanese Gothic) the file is absent.
const QString kBundledFont = QStringLiteral("/fonts/ipagp.ttf");

QFont windowFont() {
    QFont font;
    // The first installed face is picked here, once. Handed the whole list, Qt looks the
    // missing names up again for every text it lays out, through fontconfig's aliases and
    // fallbacks: about 10 ms of start-up for the window's few captions.
    const QStringList &families = windowFontFamilies();
    const auto firstInstalled = [&] {
        const QStringList installed = QFontDatabase::families();
        return std::find_if(families.begin(), families.end(),
                            [&](const QString &family) { return installed.contains(family); });
    };
    auto found = firstInstalled();
    // Loaded for this process only, and only then: the installed faces come first.
    if (found == families.end() && QFontDatabase::addApplicationFont(
                                       QCoreApplication::applicationDirPath() + kBundledFont) != -1)
        found = firstInstalled();
    font.setFamilies(found != families.end() ? QStringList{*found} : families);
    font.setPointSize(kFontPoints);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

const QString kAnnouncer = QStringLiteral("announcer");

// Assistive technology is told that Form1 is the program's window: Qt describes any other
// top-level widget as a client area, which AT-SPI reports as a "filler".
//
// Its controls reach assistive technology in reading order, top to bottom and left to right,
// while the widgets keep the window's list order (Qt gives children in creation order, which
// would have a screen reader meet the seconds first and the caption last). A control belongs
// to a line when it starts above the middle of the line's first control: the bottom row's
// captions sit lower than its numbers. The announcer, no control, comes after them.
class AccessibleForm1 : public QAccessibleWidget {
public:
    explicit AccessibleForm1(QWidget *form) : QAccessibleWidget(form, QAccessible::Window) {}

    QAccessibleInterface *child(int index) const override {
        const QList<QAccessibleInterface *> children = inReadingOrder();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        return int(inReadingOrder().indexOf(child));
    }

private:
    QList<QAccessibleInterface *> inReadingOrder() const {
        QList<QAccessibleInterface *> children;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            children << QAccessibleWidget::child(i);
        const auto box = [](const QAccessibleInterface *child) {
            const auto *widget = qobject_cast<const QWidget *>(child->object());
            return widget ? widget->geometry() : QRect();
        };
        const auto isControl = [](const QAccessibleInterface *child) {
            return child->object() && child->object()->objectName() != kAnnouncer;
        };
        const auto others = std::stable_partition(children.begin(), children.end(), isControl);
        std::stable_sort(children.begin(), others,
                         [&](const QAccessibleInterface *a, const QAccessibleInterface *b) {
                             return box(a).top() < box(b).top();
                         });
        for (auto line = children.begin(); line != others;) {
            const int middle = box(*line).center().y();
            const auto end = std::find_if(
                line, others, [&](const QAccessibleInterface *c) { return box(c).top() > middle; });
            std::stable_sort(line, end,
                             [&](const QAccessibleInterface *a, const QAccessibleInterface *b) {
                                 return box(a).left() < box(b).left();
                             });
            line = end;
        }
        return children;
    }
};

QAccessibleInterface *accessibleForm1(const QString &className, QObject *object) {
    if (className == QLatin1String(Form1::staticMetaObject.className()) && object->isWidgetType())
        return new AccessibleForm1(static_cast<QWidget *>(object));
    return nullptr;
}

// Before Qt 6.8 sentences reach screen readers as a notification of the window's own, out of
// sight, that shows with the sentence as its name: Orca speaks a notification as it shows. (A
// change of the focused control's description, which Orca speaks too, reaches it from Qt 6.4
// without its text.)

QAccessibleInterface *accessibleAnnouncer(const QString &className, QObject *object) {
    if (className == QLatin1String("QWidget") && object->objectName() == kAnnouncer &&
        object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

// Shows `menu` at `at` in `owner`. Fusion draws a menu item's check column wider with the
// item's height but leaves it out of the menu's width, so at a large desktop font the text comes
// out elided ("About…sane…"); a line's height of width more holds it whole.
//
// Qt keeps an entry's accessible interface with the entry, tied to the first menu that showed
// it: once that menu is gone, screen readers would find the entry invalid in every later menu.
// Dropped with the menu, the entry has one of its own in each.
//
// The menu is the caller's no more: it goes once it has closed.
void showMenu(QMenu *menu, QWidget *owner, QPoint at) {
    menu->setMinimumWidth(menu->sizeHint().width() + menu->fontMetrics().height());
    const auto closed = [menu] {
        for (QAction *entry : menu->actions())
            if (QAccessibleInterface *item = QAccessible::queryAccessibleInterface(entry))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(item));
    };
#ifdef Q_OS_WASM
    // The browser's event loop cannot be entered again from inside an event (exec() would
    // never return, and an entry's box could not open from it): the menu pops up and goes
    // once it has closed, after its entry has run.
    QObject::connect(menu, &QMenu::aboutToHide, menu, [menu, closed] {
        QMetaObject::invokeMethod(
            menu,
            [menu, closed] {
                closed();
                delete menu;
            },
            Qt::QueuedConnection);
    });
    menu->popup(owner->mapToGlobal(at));
#else
    menu->exec(owner->mapToGlobal(at));
    closed();
    delete menu;
#endif
}

// A right click on `owner`, or the menu key while it has the focus, offers its actions in a
// menu, then those the whole window shares.
void offerActionsMenu(QWidget *owner, const QList<QAction *> &shared = {}) {
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(owner, &QWidget::customContextMenuRequested, owner,
                     [owner, shared](QPoint at) {
                         auto *menu = new QMenu(owner);
                         menu->addActions(owner->actions());
                         if (!shared.isEmpty()) {
                             menu->addSeparator();
                             menu->addActions(shared);
                         }
                         showMenu(menu, owner, at);
                     });
}

// WCAG's relative luminance.
double luminance(const QColor &colour) {
    const auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

// The keyboard focus of the button and the text box, marked so that it shows in every colour
// scheme: a ring along the control's edge, two pixels wide or more, and inside it a band of the
// window's colour, so that what surrounds the ring on both sides is the window. The ring is the
// palette's highlight where that stands out 3:1 against the window (the contrast a control's parts
// need to be seen), else the window's text colour, which does by design. It takes the place of the
// base style's own mark, which in Fusion is a one-pixel outline in a shade of the highlight that
// fades into a dark button, and a one-pixel frame around the text box.
class FocusRingStyle : public QProxyStyle {
public:
    // A style of its own, of the same kind as the application's: a proxy owns its base.
    explicit FocusRingStyle(QObject *owner) : QProxyStyle(QApplication::style()->name()) {
        setParent(owner);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (element != CE_PushButton || !button || !(option->state & State_HasFocus))
            return QProxyStyle::drawControl(element, option, painter, widget);
        QStyleOptionButton unfocused = *button;
        unfocused.state &= ~State_HasFocus;
        QProxyStyle::drawControl(element, &unfocused, painter, widget);
        // Shown once the keyboard has moved the focus, as the base styles show theirs.
        if (!(option->state & State_KeyboardFocusChange))
            return;
        QStyleOptionFocusRect ring;
        ring.QStyleOption::operator=(*option);
        proxy()->drawPrimitive(PE_FrameFocusRect, &ring, painter, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        // The text box: its panel as without the focus, the ring along its edge while it has
        // the focus (the base style's mark is a one-pixel frame). Without the focus, a frame
        // that shows where the box is: the base styles draw it in a shade of the window's
        // colour, under 3:1 against it in every scheme and none at all in a black one.
        const auto *panel = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (element == PE_PanelLineEdit && panel && qobject_cast<const QLineEdit *>(widget)) {
            QStyleOptionFrame unfocused = *panel;
            unfocused.state &= ~State_HasFocus;
            QProxyStyle::drawPrimitive(element, &unfocused, painter, widget);
            if (option->state & State_HasFocus)
                return drawRing(option, painter, widget);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, false);
            frame(painter, option->rect,
                  std::max(1, int(std::lround(widget->logicalDpiY() / 96.0))),
                  boxFrame(option->palette));
            painter->restore();
            return;
        }
        if (element != PE_FrameFocusRect || !qobject_cast<const QPushButton *>(widget))
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        drawRing(option, painter, widget);
    }

private:
    static void drawRing(const QStyleOption *option, QPainter *painter, const QWidget *widget) {
        const QPalette &palette = option->palette;
        const QColor window = palette.color(QPalette::Window);
        const QColor highlight = palette.color(QPalette::Highlight);
        const QColor ring =
            contrastRatio(highlight, window) >= 3 ? highlight : palette.color(QPalette::WindowText);
        const int width = std::max(2, int(std::lround(2 * widget->logicalDpiY() / 96.0)));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        frame(painter, option->rect, width, ring);
        frame(painter, option->rect.adjusted(width, width, -width, -width), std::max(1, width / 2),
              window);
        painter->restore();
    }

    // A frame `thickness` wide along the inside of `rect`.
    static void frame(QPainter *painter, const QRect &rect, int thickness, const QColor &colour) {
        QPainterPath path;
        path.addRect(rect);
        path.addRect(rect.adjusted(thickness, thickness, -thickness, -thickness));
        painter->fillPath(path, colour);
    }

    // The unfocused text box's frame: the window's text colour mixed into the window's, as
    // little as stands out 3:1 against the window, a grey beside the focus ring's colour.
    static QColor boxFrame(const QPalette &palette) {
        const QColor window = palette.color(QPalette::Window).toRgb();
        const QColor text = palette.color(QPalette::WindowText).toRgb();
        QColor mixed = text;
        for (int tenths = 5; tenths < 10; ++tenths) {
            const auto mix = [&](float a, float b) { return a + (b - a) * float(tenths) / 10; };
            mixed = QColor::fromRgbF(mix(window.redF(), text.redF()),
                                     mix(window.greenF(), text.greenF()),
                                     mix(window.blueF(), text.blueF()));
            if (contrastRatio(mixed, window) >= 3)
                return mixed;
        }
        return text;
    }
};

} // namespace

QStyle *newFocusRingStyle(QObject *owner) {
    return new FocusRingStyle(owner);
}

const QStringList &windowFontFamilies() {
    static const QStringList families = {
        QStringLiteral("ＭＳ Ｐゴシック"),  QStringLiteral("MS PGothic"),
        QStringLiteral("IPAPGothic"),       QStringLiteral("VL PGothic"),
        QStringLiteral("Noto Sans CJK JP"),
    };
    return families;
}

double contrastRatio(const QColor &a, const QColor &b) {
    const double first = luminance(a), second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QString resultName(Result result) {
    return Form1::tr(kResultNames[static_cast<int>(result)]);
}

QKeySequence copyResultsKeys() {
    // Ctrl+C stays the text box's own.
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
}

QKeySequence quitKeys() {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!keys.isEmpty())
        return keys.front();
#ifdef Q_OS_WIN
    // Windows has no quit key (QKeySequence::Quit is empty there): Alt+F4 is the key its windows
    // close with.
    return QKeySequence(Qt::ALT | Qt::Key_F4);
#else
    // A platform theme may give none (qt6ct's defaults, Windows' key scheme): Ctrl+Q, the
    // desktops' own.
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
#endif
}

Form1::Form1(QWidget *parent) : QWidget(parent) {
    [[maybe_unused]] static const bool accessibleAsWindow =
        (QAccessible::installFactory(accessibleForm1),
         QAccessible::installFactory(accessibleAnnouncer), true);
    setWindowTitle(QStringLiteral("Tessane"));
    setFont(windowFont());
    pixelsPerInch_ = conversionOnScreen();
    applyFontSize();
    resize(restoredSize());
    labelFitter_ = new LabelFitter(this);

    // The controls as their table gives them, in the order of the window's list.
    for (const ControlBox &c : kControlBoxes) {
        const QString caption = QString::fromUtf8(c.caption.data(), qsizetype(c.caption.size()));
        QWidget *control = nullptr;
        switch (c.kind) {
        case ControlKind::Button:
            control = new QPushButton(caption, this);
            break;
        case ControlKind::TextBox:
            control = new QLineEdit(caption, this);
            break;
        case ControlKind::Label:
            control = new QLabel(this);
            break;
        }
        control->setObjectName(QLatin1StringView(c.name));
        place(control, c.twips);
        if (auto *label = qobject_cast<QLabel *>(control)) {
            label->setTextFormat(Qt::PlainText);
            label->setText(caption);
            labelFitter_->add(label);
        }
    }
    const auto find = [this]<typename Control>(Control *&member, ControlName name) {
        member = findChild<Control *>(QLatin1StringView(name.text()), Qt::FindDirectChildrenOnly);
    };
    find(Command1, "Command1");
    find(Text1, "Text1");
    find(Label11, "Label11");
    find(Label10, "Label10");
    find(Label9, "Label9");
    find(Label8, "Label8");
    find(Label7, "Label7");
    find(Label6, "Label6");
    find(Label5, "Label5");
    find(Label4, "Label4");
    find(Label3, "Label3");
    find(Label2, "Label2");
    find(Label1, "Label1");

    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    // Voice control finds the button and the box by their visible captions, which are their
    // names; what they are for, in the user's language, is their description.
    Command1->setAccessibleName(Command1->text());
    Command1->setAccessibleDescription(buttonPurpose());
    // Named by the caption above it, which labels it for assistive technology too.
    Text1->setAccessibleName(Label1->text());
    Label1->setBuddy(Text1);
    Text1->setAccessibleDescription(boxPurpose());
    // Any text, however long, is kept whole and judged on the click: a line edit's default
    // limit of 32767 characters would cut a long paste into a different, valid number.
    Text1->setMaxLength(std::numeric_limits<int>::max());

    // The reading of the last successful click and its results, as one line, from the
    // keyboard wherever the focus is and from every menu of the window.
    copyResults_ = new QAction(tr("Copy Reading and Re&sults"), this);
    copyResults_->setObjectName(QStringLiteral("copyResults"));
    copyResults_->setShortcut(copyResultsKeys());
    copyResults_->setEnabled(false);
    connect(copyResults_, &QAction::triggered, this, [this] {
        if (!shown_)
            return;
        // A row of the table, in the table's forms: a sheet pastes it as cells without asking
        // how to read it (Gnumeric asks for plain text). Plain text gets the row's line alone.
        const std::vector<TableRow> row{{1, ResultCells(*shown_, tableRowForm().marks), {}}};
        QGuiApplication::clipboard()->setMimeData(
            tableMimeData(row, QString::fromStdString(JoinedCells(row.front().cells))));
        //: Said by screen readers once the reading and its results are copied; %1 is the
        //: reading.
        announce(tr("Copied the reading %1 and its results.").arg(reading_));
    });
    // Offered for the results of the box's text alone: once the text is changed, the copy
    // would be a row for a reading the box no longer shows.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString &text) {
        copyResults_->setEnabled(shown_.has_value() && text == shownText_);
    });

    // Every reading on the clipboard (a column or row of a sheet, lines of a text), its table
    // put back in their place; the window's own results and box stay as they are.
    calculateTable_ = new QAction(tableEntryText(), this);
    calculateTable_->setObjectName(QStringLiteral("calculateTable"));
    calculateTable_->setShortcut(tableEntryKeys());
    connect(calculateTable_, &QAction::triggered, this, &Form1::calculateClipboardTable);

    // Results can be selected with the mouse and copied, but only the text box and the
    // button ever take the keyboard focus. Without the focus Ctrl+C never reaches a label,
    // and a label's own menu offers only links, so each result has a menu with Copy: the
    // selected part, or the whole result when nothing is selected.
    for (QLabel *result : {Label9, Label4, Label6, Label10}) {
        result->setTextInteractionFlags(Qt::TextSelectableByMouse);
        result->setFocusPolicy(Qt::NoFocus);
        auto *copy = new QAction(tr("&Copy"), result);
        connect(copy, &QAction::triggered, result, [result] {
            const QString text =
                result->hasSelectedText() ? result->selectedText() : result->text();
            if (!text.isEmpty())
                QGuiApplication::clipboard()->setText(text);
        });
        result->addAction(copy);
        offerActionsMenu(result, {copyResults_});
    }
    // Empty until the first click; showResult() adds the value to the name from then on.
    Label9->setAccessibleName(resultName(Result::Radius));
    Label4->setAccessibleName(resultName(Result::WholePart));
    Label6->setAccessibleName(resultName(Result::Minutes));
    Label10->setAccessibleName(resultName(Result::Seconds));

    // The text box keeps its own edit menu, with the copy of the results after it.
    Text1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Text1, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        QMenu *menu = Text1->createStandardContextMenu();
        menu->addSeparator();
        menu->addAction(copyResults_);
        menu->addAction(calculateTable_);
        showMenu(menu, Text1, at);
    });

    // F1, and the window's own menu (a right click where no control has a menu of its own, or
    // the menu key on the button), open the About box; no control is added for it.
    auto *about = new QAction(tr("&About Tessane…"), this);
    about->setObjectName(QStringLiteral("aboutTessane"));
    about->setShortcut(QKeySequence::HelpContents);
    connect(about, &QAction::triggered, this, [this] { showHelpBox(this); });
    const auto separator = [this] {
        auto *line = new QAction(this);
        line->setSeparator(true);
        return line;
    };
    addActions({about, separator(), copyResults_, calculateTable_});
#ifndef Q_OS_WASM
    // Closing the window ends the program, as from the window system. A page is closed by the
    // browser: closed from within, it would stay open with nothing in it.
    auto *quit = new QAction(tr("&Quit"), this);
    quit->setObjectName(QStringLiteral("quit"));
    quit->setShortcut(quitKeys());
    connect(quit, &QAction::triggered, this, &QWidget::close);
    addActions({separator(), quit});
#endif
    offerActionsMenu(this);
    // Qt opens a menu on the menu key; Shift+F10, the other key for it, opens the same one.
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this), &QShortcut::activated, this,
            &Form1::openMenuFromKeyboard);

    // Before the caption is fitted: the style decides the room it has.
    QStyle *focusRing = newFocusRingStyle(this);
    Command1->setStyle(focusRing);
    Text1->setStyle(focusRing);
    fitText(Command1);
    setTabOrder(Text1, Command1);
    Text1->setFocus();
}

int Form1::twipsToPixels(int twips) const {
    return static_cast<int>(std::lround(twips * pixelsPerInch_ / 1440.0));
}

double Form1::conversionOnScreen() const {
    // The DPI Qt turns point sizes into pixels with, so the layout keeps its proportions to
    // the 36-point font on every screen (1 point = 20 twips).
    const double atDpi = logicalDpiY();
    const QScreen *on = screen();
    if (!on)
        return atDpi;
    QSize room = on->availableGeometry().size();
#ifdef Q_OS_WIN
    // Windows lets the borders of a maximized window hang over the work area's edges: only the
    // title bar takes room from it.
    room.rheight() -= frame_.top() - frame_.bottom();
#else
    room -= QSize(frame_.left() + frame_.right(), frame_.top() + frame_.bottom());
#endif
    // A screen too small for the layout takes it smaller, all of it alike, until it fits; but
    // the font no smaller than a pixel (a page squeezed to a few pixels), below which Qt makes
    // no font engine and says so at every text it lays out.
    return std::max(72.0 / kFontPoints,
                    std::min({atDpi, 1440.0 * room.width() / kLayoutWithMargins.width(),
                              1440.0 * room.height() / kLayoutWithMargins.height()}));
}

void Form1::applyFontSize() {
    QFont scaled = font();
    if (pixelsPerInch_ == logicalDpiY())
        scaled.setPointSize(kFontPoints);
    else
        scaled.setPointSizeF(kFontPoints * pixelsPerInch_ / logicalDpiY());
    setFont(scaled);
}

QSize Form1::restoredSize() const {
    return {twipsToPixels(4680), twipsToPixels(3195)};
}

bool Form1::event(QEvent *event) {
    if (event->type() == QEvent::Show && windowHandle() && !followingScreen_) {
        followingScreen_ = true;
        // The frame is known once the window is on screen; the label fitter, which fits on the
        // same first exposure, is to see the controls where they will stay.
        windowHandle()->installEventFilter(this);
        connect(windowHandle(), &QWindow::screenChanged, this, &Form1::followScreen);
        followScreen(windowHandle()->screen());
    }
    return QWidget::event(event);
}

bool Form1::eventFilter(QObject *watched, QEvent *event) {
    if (watched != windowHandle())
        return QWidget::eventFilter(watched, event);
    if (!frameKnown_ && (event->type() == QEvent::Expose || event->type() == QEvent::Resize)) {
        const QMargins frame = windowHandle()->frameMargins();
        if (!frame.isNull() && windowHandle()->isExposed()) {
            // Learnt once: a frame that changes with the window's state must not change the
            // layout when the window is restored or maximized again.
            frame_ = frame;
            frameKnown_ = true;
            convertAgain();
        }
    }
    // A fitter made after the window was shown learns of its exposure from here.
    if (event->type() == QEvent::Expose && refitOnExposure_ && windowHandle()->isExposed()) {
        refitOnExposure_ = false;
        labelFitter_->fit(Label1);
    }
    return QWidget::eventFilter(watched, event);
}

void Form1::changeEvent(QEvent *event) {
    if (event->type() == QEvent::WindowStateChange && restoredSizeStale_ &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
        restoredSizeStale_ = false;
        resize(restoredSize());
    }
    QWidget::changeEvent(event);
}

void Form1::followScreen(QScreen *screen) {
    for (const QMetaObject::Connection &c : screenChanges_)
        disconnect(c);
    if (!screen)
        return;
    screenChanges_[0] =
        connect(screen, &QScreen::availableGeometryChanged, this, &Form1::convertAgain);
    screenChanges_[1] =
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Form1::convertAgain);
    convertAgain();
}

void Form1::convertAgain() {
    const double perInch = conversionOnScreen();
    if (perInch == pixelsPerInch_)
        return;
    pixelsPerInch_ = perInch;
    applyFontSize();
    // A maximized window keeps its size; its restored size is set once it is restored.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        restoredSizeStale_ = true;
    else
        resize(restoredSize());
    for (const ControlBox &c : kControlBoxes)
        if (auto *control = findChild<QWidget *>(QLatin1String(c.name.data(), c.name.size()),
                                                 Qt::FindDirectChildrenOnly))
            place(control, c.twips);
    // The fitter keeps each label's given box from when it is added: a new one for new boxes.
    delete labelFitter_;
    labelFitter_ = new LabelFitter(this);
    for (QLabel *label : findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        labelFitter_->add(label);
    fitText(Command1);
    refitOnExposure_ = true;
    labelFitter_->fit(Label1);
}

void Form1::place(QWidget *control, QRect twips) {
    // Edges are converted, not sizes, so that boxes which meet in twips meet in pixels.
    const int left = twipsToPixels(twips.left());
    const int top = twipsToPixels(twips.top());
    control->setGeometry(left, top, twipsToPixels(twips.left() + twips.width()) - left,
                         twipsToPixels(twips.top() + twips.height()) - top);
}

void Form1::showResult(QLabel *label, Result what, const std::string &text) {
    const QString value = QString::fromStdString(text);
    label->setText(value);
    labelFitter_->fit(label);
    // A label's accessible name replaces its text for screen readers, so it carries both.
    //: A result for screen readers: %1 is what it is ("corrected radius"), %2 its value.
    label->setAccessibleName(tr("%1: %2").arg(resultName(what), value));
}

void Form1::calculateClipboardTable() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard->text();
    QString message;
    if (text.trimmed().isEmpty()) {
        message = noReadingsOnClipboard();
    } else {
        const std::vector<TableRow> rows = CalculateTable(text.toStdString(), tableRowForm());
        clipboard->setMimeData(tableMimeData(rows, tableText(rows)));
        message = tableSummary(rows);
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tessane"), message, QMessageBox::Ok,
                    this);
    box.setObjectName(QStringLiteral("tableSummary"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // As after the refusal's message box: the window keeps its focus widget.
    activateWindow();
}

void Form1::openMenuFromKeyboard() {
    // Where the menu key opens it: in the control with the focus, at its text cursor.
    QWidget *owner = focusWidget() ? focusWidget() : this;
    const QPoint at = owner->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, owner->mapToGlobal(at));
    QCoreApplication::sendEvent(owner, &event);
}

void Form1::Form1_Load() {
    setWindowState(windowState() | Qt::WindowMaximized);
}

void Form1::Command1_Click() {
    const ReadingResult result = CalculateReading(Text1->text().toStdString());
    wholePart_ = result.WholePart;
    minutes_ = result.Minutes;
    seconds_ = result.Seconds;
    reading_ = result.Reading;
    showResult(Label9, Result::Radius, result.RadiusText);
    showResult(Label4, Result::WholePart, result.WholePartText);
    showResult(Label6, Result::Minutes, result.MinutesText);
    showResult(Label10, Result::Seconds, result.SecondsText);
    shown_ = result;
    shownText_ = Text1->text();
    copyResults_->setEnabled(true);
    //: The results as a screen reader says them after a click. %1 is the corrected radius, %2
    //: the Tessane value with its marks ("56p 28' 14"").
    announce(tr("Corrected radius %1, Tessane value %2.")
                 .arg(Label9->text(), ResultCells(result, tableRowForm().marks).back().c_str()));
}

QString Form1::buttonPurpose() const {
    return tr("Calculates the corrected radius and the Tessane value of the staff reading in the "
              "box.");
}

QString Form1::boxPurpose() const {
    //: What the box is for, for screen readers. %1 and %2 are the lowest and the highest staff
    //: reading.
    return tr("The staff reading to calculate: a whole number from %1 to %2.")
        .arg(kLowestReading)
        .arg(kHighestReading);
}

void Form1::announce(const QString &sentence) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, sentence);
    QAccessible::updateAccessibility(&event);
#else
    // Orca reads a notification's name only when it comes to its showing, which can be after
    // the next sentence (a copy at once after 計算): it would say the next one twice. Two
    // notifications take turns, so that the one last shown keeps its sentence meanwhile.
    // Each made when first needed, side by side, as no widget of the window covers another:
    // a notification never shown would have no place on the screen.
    QWidget *&announcer = announcers_[nextAnnouncer_];
    if (!announcer) {
        announcer = new QWidget;
        announcer->setObjectName(kAnnouncer);
        announcer->setFocusPolicy(Qt::NoFocus);
        announcer->setAttribute(Qt::WA_TransparentForMouseEvents);
        announcer->setParent(this);
        announcer->setGeometry(int(nextAnnouncer_), 0, 1, 1);
    }
    nextAnnouncer_ = (nextAnnouncer_ + 1) % announcers_.size();
    announcer->hide();
    announcer->setAccessibleName(sentence);
    announcer->show();
#endif
}

} // namespace tessane
