#include "form1.h"

#include "controls.h"
#include "fittedtext.h"
#include "helpbox.h"
#include "reading.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessane {
namespace {

// Proportional Japanese Gothic faces, in order of preference.
const QStringList kFontFamilies = {
    QStringLiteral("ＭＳ Ｐゴシック"),  QStringLiteral("MS PGothic"),
    QStringLiteral("IPAPGothic"),       QStringLiteral("VL PGothic"),
    QStringLiteral("Noto Sans CJK JP"),
};
constexpr int kFontPoints = 36;

// What each result label is, for assistive technology; translated where they are used, once
// the user's language is in place.
constexpr const char *kRadiusName = QT_TRANSLATE_NOOP("tessane::Form1", "corrected radius");
constexpr const char *kWholePartName = QT_TRANSLATE_NOOP("tessane::Form1", "Tessane whole part");
constexpr const char *kMinutesName = QT_TRANSLATE_NOOP("tessane::Form1", "Tessane minutes");
constexpr const char *kSecondsName = QT_TRANSLATE_NOOP("tessane::Form1", "Tessane seconds");

// The Windows folder ships IPAPGothic here, beside Tessane.exe: a Windows without Japanese
// fonts has none of the listed faces and would draw the captions as boxes. Elsewhere (the
// Debian package depends on a Japanese Gothic) the file is absent.
const QString kBundledFont = QStringLiteral("/fonts/ipagp.ttf");

QFont windowFont() {
    QFont font;
    // The first installed face is picked here, once. Handed the whole list, Qt looks the
    // missing names up again for every text it lays out, through fontconfig's aliases and
    // fallbacks: about 10 ms of start-up for the window's few captions.
    const auto firstInstalled = [] {
        const QStringList installed = QFontDatabase::families();
        return std::find_if(kFontFamilies.begin(), kFontFamilies.end(),
                            [&](const QString &family) { return installed.contains(family); });
    };
    auto found = firstInstalled();
    // Loaded for this process only, and only then: the installed faces come first.
    if (found == kFontFamilies.end() &&
        QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() + kBundledFont) !=
            -1)
        found = firstInstalled();
    font.setFamilies(found != kFontFamilies.end() ? QStringList{*found} : kFontFamilies);
    font.setPointSize(kFontPoints);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// Assistive technology is told that Form1 is the program's window: Qt describes any other
// top-level widget as a client area, which AT-SPI reports as a "filler".
QAccessibleInterface *accessibleForm1(const QString &className, QObject *object) {
    if (className == QLatin1String(Form1::staticMetaObject.className()) && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// A right click on `owner` offers its actions in a menu. Fusion draws a menu item's check
// column wider with the item's height but leaves it out of the menu's width, so at a large
// desktop font the text comes out elided ("About…sane…"); a line's height of width more holds
// it whole.
void offerActionsMenu(QWidget *owner) {
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(owner, &QWidget::customContextMenuRequested, owner, [owner](QPoint at) {
        QMenu menu(owner);
        menu.addActions(owner->actions());
        menu.setMinimumWidth(menu.sizeHint().width() + menu.fontMetrics().height());
        menu.exec(owner->mapToGlobal(at));
    });
}

} // namespace

Form1::Form1(QWidget *parent) : QWidget(parent) {
    [[maybe_unused]] static const bool accessibleAsWindow =
        (QAccessible::installFactory(accessibleForm1), true);
    setWindowTitle(QStringLiteral("Tessane"));
    setFont(windowFont());
    pixelsPerInch_ = conversionOnScreen();
    applyFontSize();
    resize(restoredSize());
    labelFitter_ = new LabelFitter(this);

    Command1 = new QPushButton(QStringLiteral("計算"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    Command1->setAccessibleName(QStringLiteral("計算"));
    place(Command1, controlBox("Command1"));

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("スタッフの目盛り"));
    // Any text, however long, is kept whole and judged on the click: a line edit's default
    // limit of 32767 characters would cut a long paste into a different, valid number.
    Text1->setMaxLength(std::numeric_limits<int>::max());
    place(Text1, controlBox("Text1"));

    Label11 = addLabel("Label11", QStringLiteral("\""));
    Label10 = addLabel("Label10", QString());
    Label9 = addLabel("Label9", QString());
    Label8 = addLabel("Label8", QStringLiteral("corrected radius ="));
    Label7 = addLabel("Label7", QStringLiteral("'"));
    Label6 = addLabel("Label6", QString());
    Label5 = addLabel("Label5", QStringLiteral("p"));
    Label4 = addLabel("Label4", QString());
    Label3 = addLabel("Label3", QStringLiteral("Tessane ="));
    Label2 = addLabel("Label2", QStringLiteral("unit"));
    Label1 = addLabel("Label1", QStringLiteral("スタッフの目盛り"));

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
        offerActionsMenu(result);
    }
    // Empty until the first click; showResult() adds the value to the name from then on.
    Label9->setAccessibleName(tr(kRadiusName));
    Label4->setAccessibleName(tr(kWholePartName));
    Label6->setAccessibleName(tr(kMinutesName));
    Label10->setAccessibleName(tr(kSecondsName));

    // F1, and the window's own menu (a right click where no control has a menu of its own),
    // open the About box; no control is added for it.
    auto *about = new QAction(tr("&About Tessane…"), this);
    about->setShortcut(QKeySequence::HelpContents);
    connect(about, &QAction::triggered, this, [this] { showHelpBox(this); });
    addAction(about);
    offerActionsMenu(this);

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
    // A screen too small for the layout takes it smaller, all of it alike, until it fits.
    return std::min({atDpi, 1440.0 * room.width() / kLayoutWithMargins.width(),
                     1440.0 * room.height() / kLayoutWithMargins.height()});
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

QLabel *Form1::addLabel(ControlName name, const QString &caption) {
    auto *label = new QLabel(this);
    label->setObjectName(QLatin1StringView(name.text()));
    label->setTextFormat(Qt::PlainText);
    place(label, controlBox(name));
    label->setText(caption);
    labelFitter_->add(label);
    return label;
}

void Form1::showResult(QLabel *label, const char *what, const std::string &text) {
    const QString value = QString::fromStdString(text);
    label->setText(value);
    labelFitter_->fit(label);
    // A label's accessible name replaces its text for screen readers, so it carries both.
    //: A result for screen readers: %1 is what it is ("corrected radius"), %2 its value.
    label->setAccessibleName(tr("%1: %2").arg(tr(what), value));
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
    showResult(Label9, kRadiusName, result.RadiusText);
    showResult(Label4, kWholePartName, result.WholePartText);
    showResult(Label6, kMinutesName, result.MinutesText);
    showResult(Label10, kSecondsName, result.SecondsText);
}

} // namespace tessane
