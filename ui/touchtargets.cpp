// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "touchtargets.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace tessane {
namespace {

bool fromTouch(const QMouseEvent *event) {
    return event->deviceType() == QInputDevice::DeviceType::TouchScreen;
}

// The control's touch target: its box, grown to at least kTouchTarget on each side.
QRect targetOf(const QWidget *control) {
    const QRect box = control->geometry();
    const int dx = std::max(0, kTouchTarget - box.width() + 1) / 2;
    const int dy = std::max(0, kTouchTarget - box.height() + 1) / 2;
    return box.adjusted(-dx, -dy, dx, dy);
}

} // namespace

TouchTargets::TouchTargets(QWidget *window, std::initializer_list<QWidget *> controls)
    : QObject(window), window_(window), controls_(controls) {
    hold_.setSingleShot(true);
    hold_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&hold_, &QTimer::timeout, this, &TouchTargets::holdUp);
    qApp->installEventFilter(this);
}

QWidget *TouchTargets::targetAt(QPoint inWindow) const {
    // On a control: that one. Else the control whose target holds the point, the nearest where
    // two targets overlap.
    QWidget *nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (QWidget *control : controls_) {
        if (!control->isVisible())
            continue;
        if (control->geometry().contains(inWindow))
            return control;
        if (!targetOf(control).contains(inWindow))
            continue;
        const QPoint d = inWindow - control->geometry().center();
        if (d.manhattanLength() < nearestDistance) {
            nearest = control;
            nearestDistance = d.manhattanLength();
        }
    }
    return nearest;
}

void TouchTargets::holdUp() {
    if (!pressed_)
        return;
    held_ = true;
    // Where the touch began, on the control's box.
    const QPoint local = pressed_->mapFrom(window_, pressedAt_);
    const QPoint inside(std::clamp(local.x(), 0, pressed_->width() - 1),
                        std::clamp(local.y(), 0, pressed_->height() - 1));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, inside, pressed_->mapToGlobal(inside));
    QCoreApplication::sendEvent(pressed_, &menu);
}

bool TouchTargets::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (redirecting_ || !widget || !fromTouch(mouse) || widget->window() != window_)
        return false;
    const QPoint inWindow = widget->mapTo(window_, mouse->position().toPoint());
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        held_ = false;
        pressed_ = targetAt(inWindow);
        pressedAt_ = inWindow;
        // A touch on the window itself holds for the window's own menu as well.
        if (!pressed_ && widget == window_)
            pressed_ = window_;
        if (pressed_)
            hold_.start();
    } else if (type == QEvent::MouseMove) {
        if ((inWindow - pressedAt_).manhattanLength() > QApplication::startDragDistance())
            hold_.stop();
    } else {
        hold_.stop();
    }
    if (held_) {
        // The menu is open: the rest of the touch is the menu's.
        if (type == QEvent::MouseButtonRelease)
            held_ = false;
        return true;
    }
    // A touch that landed on a control, or off every target, goes where it landed.
    if (!pressed_ || pressed_ == widget || pressed_ == window_)
        return false;
    // Near a control: to the control, on its nearest edge.
    const QPoint local = pressed_->mapFrom(window_, inWindow);
    const QPointF inside(std::clamp(local.x(), 0, pressed_->width() - 1),
                         std::clamp(local.y(), 0, pressed_->height() - 1));
    QMouseEvent moved(type, inside, pressed_->mapToGlobal(inside), mouse->button(),
                      mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    // Only a touch that lands on a control gives it the focus (Qt's own step, for the events the
    // platform delivers): given here as that touch would.
    if (type == QEvent::MouseButtonPress && (pressed_->focusPolicy() & Qt::ClickFocus))
        pressed_->setFocus(Qt::MouseFocusReason);
    redirecting_ = true;
    QCoreApplication::sendEvent(pressed_, &moved);
    redirecting_ = false;
    if (type == QEvent::MouseButtonRelease)
        pressed_ = nullptr;
    return true;
}

} // namespace tessane
