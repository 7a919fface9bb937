// The one boundary between the window's event steps and Qt.
//
// Qt is built without exception support: an exception that leaves a slot or an event
// handler unwinds through Qt frames that skip their clean-up, and the program ends. A step
// that throws is instead reported in a message box, and the program carries on with the next
// event, the window as the step left it.
#pragma once

#include <exception>
#include <utility>

class QWidget;

namespace tessane {

// Shows `message` (UTF-8) in a modal message box over `window`, titled like the program.
void reportFailedStep(QWidget *window, const char *message);

// Wraps an event step so that nothing it throws reaches Qt.
template <typename Step> auto eventStep(QWidget *window, Step step) {
    return [window, step = std::move(step)]() mutable {
        try {
            step();
        } catch (const std::exception &error) {
            reportFailedStep(window, error.what());
        } catch (...) {
            reportFailedStep(window, "An unexpected error occurred.");
        }
    };
}

} // namespace tessane
