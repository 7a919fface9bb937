// SPDX-FileCopyrightText: 2026 Tessane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fingers need larger targets than a mouse pointer: on a small screen the window's layout, scaled
// down to fit, leaves 計算 a few millimetres high. A touch within kTouchTarget pixels' square
// around a control (and outside every other control) reaches the control as if it had landed on
// its nearest edge; and a touch held still for the press-and-hold interval opens the menu that a
// right click opens there. The drawn layout stays as it is; mouse and pen are not affected.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <initializer_list>
#include <vector>

class QMouseEvent;
class QWidget;

namespace tessane {

// The least side of a touch target, in device-independent pixels (CSS pixels in a browser).
inline constexpr int kTouchTarget = 44;

class TouchTargets : public QObject {
public:
    TouchTargets(QWidget *window, std::initializer_list<QWidget *> controls);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *targetAt(QPoint inWindow) const;
    void holdUp();

    QWidget *window_;
    std::vector<QWidget *> controls_;
    QPointer<QWidget> pressed_; // the control the current touch goes to
    QPoint pressedAt_;          // in the window, where the touch began
    bool held_ = false;         // the hold opened a menu: the touch ends there
    bool redirecting_ = false;  // the event is the one sent to the control
    QTimer hold_;
};

} // namespace tessane
